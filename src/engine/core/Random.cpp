// SPDX-License-Identifier: MIT
#include "engine/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits over [0, 2^24] inclusive map exactly onto floats, so both ends occur.
    std::uniform_int_distribution<std::uint32_t> bits(0, 1u << 24);
    const float t = static_cast<float>(bits(gen_)) / static_cast<float>(1u << 24);
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(gen_));
}

}  // namespace engine
