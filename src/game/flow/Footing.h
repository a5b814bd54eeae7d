// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class PhysicsWorld;
class SceneObject;
}  // namespace engine

namespace game {

// What the character stands on. The ground test casts three rays straight down, from the
// pivot and from under the collider's two edges: a drop of at most 0.55 of the height
// under any of them is standing. On a slope the box rests on one corner and the ground
// under the pivot lies lower by the slope over half the width, so each ray is allowed that
// much more: on level ground the test is the plain one, on a tipping deck it still stands.
//
// Between physics steps it follows the spot under the character on what it stands on: a
// thing the game moves (a rocking boat's hull) carries the character with it; the
// character has no grip of its own (no friction), so without this it would be left behind.
class Footing {
public:
    struct Ground {
        bool standing = false;
        engine::RaycastHit hit;  // the ray that stands best; no collider over nothing at all
    };

    // The ground test for a character whose pivot is at `pivot` and whose collider is
    // `size` (world units), against the layers of `mask`.
    static Ground Find(engine::PhysicsWorld& physics, engine::Vec2 pivot, engine::Vec2 size, std::uint32_t mask);

    // Called every physics step with the ground found then: how far the spot under the
    // character on it has moved since the last call, if it stood on the same thing. Bodies
    // that the physics moves (a crate, a falling block) carry nothing: the physics already
    // does. Zero for new ground, for none, and for ground that stayed put.
    engine::Vec2 Follow(const Ground& ground);

    // How far the spot under the character has moved since the last call of Follow: what
    // the next physics step will carry it by. The game may move the ground in a frame step
    // before the character's jump looks for it; the jump looks from where it is carried to.
    engine::Vec2 Pending() const;

private:
    engine::Ref<engine::SceneObject> on_;  // a thing moved by game code, or nothing
    engine::Vec2 local_;                   // the spot in its own coordinates
    engine::Vec2 last_;                    // and in the world, when it was found
};

}  // namespace game
