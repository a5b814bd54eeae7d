// SPDX-License-Identifier: MIT
#include "PitchValue.h"

#include "Numbers.h"
#include "Pitch.h"

namespace synth {

// Tries the word as a multiple, then as Hertz, then as a note name. A number that is zero or
// negative ends the search at once instead of going on to the next form.
std::optional<PitchValue> PitchValue::Parse(std::string_view word) {
    PitchValue pitch;
    if (!word.empty() && word.back() == 'x') {
        const auto ratio = ParseNumber(word.substr(0, word.size() - 1));
        if (!ratio || *ratio <= 0) return std::nullopt;
        // "0.5x" is stored as 0.5, so Resolve gives 220 for a note of 440 Hz.
        pitch.relative = true;
        pitch.value = *ratio;
        return pitch;
    }
    if (const auto hz = ParseNumber(word)) {
        if (*hz <= 0) return std::nullopt;
        pitch.value = *hz;
        return pitch;
    }
    if (const auto midi = Pitch::Parse(word)) {
        pitch.value = Pitch::Frequency(*midi);
        return pitch;
    }
    return std::nullopt;
}

}  // namespace synth
