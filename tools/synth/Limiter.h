// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

namespace synth {

// A look-ahead peak limiter for the master bus. Plucks and drums are far peakier than their
// loudness, so without it the loudest transient would set the level of a whole piece.
// The gain starts falling `lookahead` seconds before a peak and recovers over `release`,
// so it trims peaks without clicks; no sample ends above the ceiling.
class Limiter {
public:
    // Returns the deepest gain reduction applied, in dB (0 or less).
    static double Apply(std::vector<double>& samples, int rate, double ceiling, double lookahead = 0.003,
                        double release = 0.06);
};

}  // namespace synth
