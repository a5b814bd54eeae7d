#pragma once

namespace engine {
class Engine;
}

namespace game {

// The game's one registration point: layer names and every component class of every
// subsystem folder, with their per-object settings and named operations.
void Register(engine::Engine& engine);

// The scene the game starts in.
inline constexpr const char* kFirstScene = "Menu";

}  // namespace game
