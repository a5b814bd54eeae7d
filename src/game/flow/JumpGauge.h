// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// Shows how high the character's next jump goes, wherever it stands: `mark` at the height
// its feet will reach, `rod` from the top of its head up to the mark (once the jump rises
// higher than the character is tall). A jump-force sign carries one, so a level whose jumps
// change shows their strength from the first jump on, and its changes: when the force
// changes the mark and `sign` (the sign's look) swell and settle again.
class JumpGauge : public engine::Component {
public:
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> mark;  // drawn with its middle at the feet's highest point
    engine::Ref<engine::SceneObject> rod;   // 1 unit tall as drawn; stretched to its length
    engine::Ref<engine::SceneObject> sign;  // pulsed with the mark
    float pulseFor = 0.4f;                  // seconds of a pulse
    float pulseScale = 1.6f;                // the size a pulse starts at

    // How high a jump with vertical speed `force` lifts the body under `gravity` (units per
    // second squared, positive), as the physics steps it: the speed falls by gravity times
    // the step before each move, so the top is half a step's travel below v^2 / 2g.
    static float RiseOf(float force, float gravity);

    void LateUpdate() override;

private:
    void Show(bool shown);
    void Pulse(float t);

    float lastForce = 0;
    bool seen = false;       // lastForce holds a force
    double pulsedAt = -1e9;  // game time of the last change
};

}  // namespace game
