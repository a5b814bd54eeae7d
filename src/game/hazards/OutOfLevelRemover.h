// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Removes its object (at the end of the frame) once it has left the level: fallen below
// `bottom`, or further than `halfWidth` to either side of x = 0. Spawned copies carry it,
// so that a level left running keeps as many objects as it started with, give or take
// the few on their way down. The level's top stays open: a tall level has a second screen.
class OutOfLevelRemover : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    float bottom = -10;     // well under the lower screen's edge (-6.375)
    float halfWidth = 16;   // past the widest screen's side (about 14 on 20:9)

    void Update() override;
};

}  // namespace game
