// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/render/PostProcessProfile.h"
#include "game/flow/GameSettings.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Fits the graphics load to the device. On the camera object, next to the camera's
// post-processing profile. Before its first frame it writes the device line to the log;
// on an OpenGL ES 2.0 device the first one of the run lowers the quality level to 1 and
// the resolution to 0.7 of the screen, full screen ("Low Settings"), and from then on every
// one gives its camera the low-end profile. The software renderer asked for gets the
// low-end profile too (its vignette is paid for on the CPU), without the rest; the one
// that stands in for an OpenGL drawing on the CPU itself keeps the OpenGL look. Every scene
// with one runs at 30 frames per second, or at 60 when the player chose smooth motion.
class QualityMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr int kTargetFrameRate = GameSettings::kDefaultFrameRate;
    static constexpr int kLowQualityLevel = 1;
    static constexpr float kLowResolutionScale = 0.7f;

    engine::PostProcessProfileRef lowEndProfile;

    // Set once per run, by the first one on a weak device; never cleared.
    static bool& lowSettings();

    void Start() override;
};

}  // namespace game
