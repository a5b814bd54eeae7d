// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A tile for dark levels: its sprite's alpha is radius / distance to the character, so it
// is opaque within `radius`, fades beyond, and is gone altogether past five times
// `radius` (alpha below 0.2). Alphas above 1 (inside `radius`, infinite on the very spot)
// are kept as they are; the renderer draws them opaque. While there is no live character
// the tile keeps the alpha it last had.
class FarHideTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    float radius = 5;

    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> sprRend;
};

}  // namespace game
