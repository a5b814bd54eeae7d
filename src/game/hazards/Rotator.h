// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Turns its object about its own z axis at `speed` degrees a second; a negative speed
// turns it clockwise.
class Rotator : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    float speed = 5;

    void Update() override;
};

}  // namespace game
