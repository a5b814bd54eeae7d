// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace game {

// The game's one registration point: layer names and every component class of every
// subsystem folder, with their per-object settings and named operations.
void Register(engine::Engine& engine);

// Called once before the first scene is built: a run started straight in a level scene
// (--scene 7) plays that level as if it had been chosen in the menu.
void BeginAtScene(const std::string& name);

// The scene the game starts in.
inline constexpr const char* kFirstScene = "Menu";

}  // namespace game
