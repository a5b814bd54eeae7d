// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string_view>

namespace synth {

// A frequency as a patch writes it: Hertz ("440"), a note name ("A4"), or a multiple of the
// note an instrument is playing ("1x", "0.5x", "3x").
struct PitchValue {
    bool relative = false;
    double value = 0;  // Hertz, or the multiple when relative

    double Resolve(double noteHz) const { return relative ? value * noteHz : value; }

    // Nothing when the word is none of the three forms or not above zero.
    static std::optional<PitchValue> Parse(std::string_view word);
};

}  // namespace synth
