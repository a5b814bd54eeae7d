// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Creates the engine with the services the options ask for: preferences and analytics
// in the user directory, the ad stand-in, the language override, the log file.
std::unique_ptr<engine::Engine> CreateEngine(const Options& options);

// How a window's game takes a scene that cannot be loaded: the current scene plays on,
// the player is told on screen, and standard error says why in one line.
void TellLoadFailures(engine::Engine& engine);

// Runs the game without a window at a fixed frame time. Returns the process exit code.
int RunHeadless(const Options& options);

// Entry point shared by main() and tests: parses, dispatches, reports errors.
int Main(const std::vector<std::string>& args);

}  // namespace app
