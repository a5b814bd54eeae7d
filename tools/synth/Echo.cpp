// SPDX-License-Identifier: MIT
#include "Echo.h"

#include <cmath>
#include <numbers>

namespace synth {

// Adds to each sample what entered a ring buffer `delay` samples earlier, passed through a
// one-pole low-pass. The filtered signal is also what feeds back, so every repeat loses more
// treble.
void Echo::Apply(std::vector<double>& samples, std::size_t delay, double feedback, double mix, int rate) {
    // A zero delay would make the modulo below divide by zero.
    if (delay == 0 || mix <= 0) return;
    const double darken = 1 - std::exp(-2 * std::numbers::pi * 2500.0 / rate);
    std::vector<double> line(delay, 0.0);
    std::size_t at = 0;
    double soft = 0;
    for (double& s : samples) {
        soft += darken * (line[at] - soft);
        line[at] = s + feedback * soft;
        s += mix * soft;
        at = (at + 1) % delay;
    }
}

}  // namespace synth
