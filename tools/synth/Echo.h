// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// A feedback delay whose repeats darken as they fade, like a tape echo: it gives a dry
// synthesizer part some room.
class Echo {
public:
    static void Apply(std::vector<double>& samples, std::size_t delay, double feedback, double mix, int rate);
};

}  // namespace synth
