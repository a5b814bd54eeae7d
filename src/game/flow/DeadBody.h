// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// What is left of the character lies flat (its body does not turn) and rests only across
// what is under its middle: left lying over an edge with its middle in the air, it slides
// off that way, at `slideSpeed`, until it falls, and lands flat again. Its object carries
// a Body2D and a BoxCollider2D.
class DeadBody : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    float slideSpeed = 2;  // units a second, sideways off the edge

    void FixedUpdate() override;
};

}  // namespace game
