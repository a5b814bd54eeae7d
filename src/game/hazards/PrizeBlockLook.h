// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Registry;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PrizeBlockTrigger;

// The spent look of a prize block. It sits beside the block's PrizeBlockTrigger and, in the
// first frame step after the block has given its prize, puts `usedSprite` on the block's
// (its parent's) SpriteRenderer, so the player sees at once that there is nothing more.
class PrizeBlockLook : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::SpriteRef usedSprite;

    void Update() override;

private:
    engine::Ref<PrizeBlockTrigger> trigger;
};

}  // namespace game
