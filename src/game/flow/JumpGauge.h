// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// Shows how high the character's next jump goes, wherever it stands: `mark` at the height
// its feet will reach, `rod` from the top of its head up to the mark (once the jump rises
// higher than the character is tall). A jump-force sign carries one, so a level whose jumps
// change shows their strength from the first jump on, and its changes: when the force
// changes the mark and `sign` (the sign's look) swell and settle again.
//
// In the air the next jump starts where the character comes down, so the mark stands that
// high over the ground under it (not over the feet, which would show a higher jump at the
// top of every flight); over nothing at all there is no next jump and no mark. The mark
// stays inside the main camera's view: a height above it is shown at the view's top edge,
// by `markAbove` (an arrow that says "higher than this") where there is one.
class JumpGauge : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> mark;  // drawn with its middle at the feet's highest point
    engine::Ref<engine::SceneObject> rod;   // 1 unit tall as drawn; stretched to its length
    engine::Ref<engine::SceneObject> sign;  // pulsed with the mark
    engine::Ref<engine::SceneObject> markAbove;  // instead of the mark at the view's top edge
    float pulseFor = 0.4f;                  // seconds of a pulse
    float pulseScale = 1.6f;                // the size a pulse starts at

    // How high a jump with vertical speed `force` lifts the body under `gravity` (units per
    // second squared, positive), as the physics steps it: the speed falls by gravity times
    // the step before each move, so the top is half a step's travel below v^2 / 2g.
    static float RiseOf(float force, float gravity);

    void Start() override;
    void LateUpdate() override;

private:
    // The top of the highest thing under the character's box (`middle` its centre), no
    // higher than its feet.
    std::optional<float> GroundUnder(engine::Vec2 middle, float width, float feet) const;
    // The height the mark can stand at, at most: under the view's top edge.
    std::optional<float> ViewTop(float markHalfHeight) const;
    float MarkHalfHeight() const;  // the mark's, as drawn now
    void Show(bool shown, bool above = false);
    void Pulse(float t);

    std::uint32_t groundMask = 0;  // every layer but the character's
    float lastForce = 0;
    bool seen = false;       // lastForce holds a force
    double pulsedAt = -1e9;  // game time of the last change
};

}  // namespace game
