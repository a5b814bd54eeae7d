// SPDX-License-Identifier: MIT
#include "game/flow/StepWait.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"
#include "game/flow/GameSettings.h"

namespace game {

// Turns a step's seconds into a wait just short of whole default-rate frames when smooth motion is
// on.
engine::Wait StepWait(engine::Engine& engine, float seconds) {
    if (!GameSettings::Read(engine.GetPrefs()).smoothMotion) return engine::Wait(seconds);
    constexpr double kFrame = 1.0 / GameSettings::kDefaultFrameRate;
    // The 1e-4 keeps 0.1f, a hair over 3 frames as a double, from becoming 4.
    const double frames = std::max(1.0, std::ceil(double(seconds) / kFrame - 1e-4));
    return engine::Wait(float((frames - 0.25) * kFrame));
}

}  // namespace game
