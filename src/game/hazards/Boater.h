// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Rocks its object like a boat on water and lets it drift. The angle swings between
// `minValue` and `maxValue` degrees from the starting rotation at `speed` degrees a second;
// a limit is tested before the step, so the swing overshoots a limit by at most one frame's
// step and pauses for one frame at each end. The object also drifts towards a target
// position that is drawn afresh, from -1 to 1 in x and y, whenever it gets within 0.02 of
// it. The targets are local coordinates: the object wanders around its PARENT's origin, so
// a boat sits on a child of the object that says where it floats.
class Boater : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    float minValue = 0;
    float maxValue = 0;
    float speed = 5;  // degrees per second; also how fast it drifts

    bool increase = true;  // the angle is growing
    float angle = 0;       // degrees turned from the starting rotation
    engine::Vec3 newPos;   // the local position it drifts towards

    void Awake() override;
    void Update() override;

private:
    void Rock(float dt);
    void Drift(float dt);
};

}  // namespace game
