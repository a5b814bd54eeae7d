// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace synth {

// SplitMix64: small, fast and the same on every machine, so seeded noise renders to the
// same bytes everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    double Signed() { return static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

    // A seed for one part of a piece, from the piece's seed and the part's numbers.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
        Random r(a * 0x100000001B3ull ^ b);
        return r.Next();
    }

private:
    std::uint64_t state_;
};

}  // namespace synth
