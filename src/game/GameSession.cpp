// SPDX-License-Identifier: MIT
#include "game/GameSession.h"

#include "engine/core/Engine.h"

namespace game {

GameSession& GameSession::Of(engine::Engine& engine) { return engine.Attached<GameSession>(); }

// Goes through Of, so both accessors give the same session for the current engine.
GameSession& GameSession::Current() { return Of(engine::Engine::Current()); }

}  // namespace game
