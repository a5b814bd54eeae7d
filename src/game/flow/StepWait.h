// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Routine.h"

namespace engine {
class Engine;
}

namespace game {

// The wait between two steps of a step-by-step animation (a block's shake, a door's stages,
// a window sliding in, a title fading, the music fading out). A wait ends at the first frame
// after it, so at the game's own 30 frames a second a wait of 0.01 s lasts a frame; at 60,
// chosen by the player (smooth motion), it would last half as long and the animation would
// run twice as fast. With smooth motion on, each step therefore lasts the whole frames of
// 30 a second that it lasts at 30 (rounded up, a quarter frame short so that a frame that
// comes a little early still ends it); otherwise it is the plain wait.
engine::Wait StepWait(engine::Engine& engine, float seconds);

}  // namespace game
