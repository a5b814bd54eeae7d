// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Registry;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A floor tile that picks its look at random from `sprites` when it is created, so a row
// of one template does not repeat itself. Listing a sprite twice makes it twice as
// likely. An empty list keeps the sprite the tile's renderer already has.
class FloorTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    std::vector<engine::SpriteRef> sprites;

    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> sprRend;
};

}  // namespace game
