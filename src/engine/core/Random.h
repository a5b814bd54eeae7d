// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's random numbers; one seeded generator so that a run is reproducible.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // A float from min to max, either end included.
    float Range(float min, float max);
    // An integer from min to max, max excluded (Range(-8, 8) gives -8..7); min when the
    // range is empty.
    int Range(int min, int max);
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
