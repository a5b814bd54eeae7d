// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

namespace synth {

// A rendered mono clip, samples nominally in [-1, 1].
struct Audio {
    int rate = 44100;
    std::vector<double> samples;
    bool loop = false;      // the last sample runs on into the first
    double limitedDb = 0;   // the deepest cut the master limiter made (0 or less)

    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

}  // namespace synth
