// SPDX-License-Identifier: MIT
#pragma once
#include <functional>

#include "app/Options.h"

namespace engine {
class Engine;
class SdlPlatform;
}  // namespace engine

namespace app {

// What a windowed run needs besides the window's own systems (graphics device, event
// pump with keyboard, pointer and game-controller input, renderer): pointer routing,
// physics, audio. Called once the engine exists and the window's systems are attached,
// before the first scene loads; what it makes, the engine adopts.
using AddWindowSystems = std::function<void(engine::Engine&, engine::SdlPlatform&)>;

// Runs the game in a window: 1280 x 720 (or --fullscreen), --renderer NAME. With
// --screenshot FILE it writes a PNG after --frames N frames (default 1) and exits; else it
// runs until the window is closed, or for --frames N / --seconds S of game time.
// Returns the process exit code: 1 when the window cannot open or the screenshot cannot be
// written (one line on stderr says why).
int RunWindowed(const Options& options, const AddWindowSystems& addSystems = {});

}  // namespace app
