// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Body2D;
class Registry;
}  // namespace engine

namespace game {

// A block with a 2D physics body that falls and can be pushed (it may be tagged "Crate"
// itself). Its children carry the BottomTrigger, which stops it over the character and
// crushes it, and the SideTriggers. It remembers its velocity at every physics step, so
// that the bottom trigger can tell whether it was falling when something came under it.
// A crate entering one of its trigger colliders makes the block and the crate heavy.
class MovingTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // Whether the block was moving down at its last physics step.
    bool isFalling() const { return lastVel.y < 0; }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

    // Both bodies when a crate touches a block.
    static constexpr float kTouchingMass = 10000000;

private:
    engine::Ref<engine::Body2D>& Body();

    engine::Ref<engine::Body2D> rb;
    engine::Vec2 lastVel{0, 0};
};

}  // namespace game
