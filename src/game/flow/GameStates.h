// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace game {

// Where a level stands. WIN and LOSE are final until the scene is replaced.
enum class GameStates : std::int32_t {
    START = 0,  // the controller exists, the player is not spawned yet
    PLAY = 1,
    WIN = 2,    // every player is killed; the next level is about to load
    LOSE = 3,   // only through GameMaster::Lose, which nothing calls
};

}  // namespace game
