// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace engine {

// The engine's clock, read once at the start of every frame.
struct Time {
    // Seconds of game time since the game started. Double precision: sixty float
    // additions of 1/60 fall short of 1 and a one-second wait would fire a frame late.
    double time = 0;
    float deltaTime = 0;                         // this frame's length, clamped
    static constexpr float fixedDeltaTime = 0.02f;  // the physics rate
    static constexpr float maximumDeltaTime = 0.1f; // a long stall must not explode physics
    std::uint64_t frameCount = 0;                // frames begun so far
};

}  // namespace engine
