// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <vector>

#include "VoiceDesign.h"

namespace synth {

// Breakpoints made concrete for one note: Hertz against seconds.
class Glide {
public:
    // `noteHz` resolves values written as multiples of the note; `fallbackHz` is used when
    // there are no breakpoints at all.
    Glide(const Breakpoints& points, double noteHz, double fallbackHz);

    // Calls are cheapest when `t` never goes back.
    double At(double t);

private:
    std::vector<double> times_;   // when each value is reached
    std::vector<double> values_;  // Hertz
    std::size_t segment_ = 0;
};

}  // namespace synth
