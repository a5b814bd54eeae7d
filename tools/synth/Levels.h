// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// Measuring and setting loudness.
class Levels {
public:
    static double Peak(const std::vector<double>& samples);
    static double Rms(const std::vector<double>& samples);
    static double ToDb(double linear);
    static double FromDb(double db);

    // Multiplies everything by `gain`.
    static void Scale(std::vector<double>& samples, double gain);
    // Takes the last `count` samples down to silence on a half cosine, ending exactly at 0.
    static void FadeOut(std::vector<double>& samples, std::size_t count);
    // Removes any offset from zero (a 15 Hz one-pole high-pass), which would waste headroom.
    static void BlockDc(std::vector<double>& samples, int rate);
};

}  // namespace synth
