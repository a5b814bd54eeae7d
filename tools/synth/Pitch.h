// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string_view>

#include "Key.h"

namespace synth {

// Note names as MIDI numbers (C4 = 60, A4 = 440 Hz), equal temperament.
class Pitch {
public:
    // "C4", "F#5", "Bb3", "Fn5" (natural). A bare letter takes the key's accidental.
    // Nothing when the word is not a note name.
    static std::optional<int> Parse(std::string_view word, const Key& key = Key());
    static double Frequency(double midi);
    // The semitone of a letter with its accidental ("C" 0, "F#" 6, "Bb" 10); nothing if
    // the word is not exactly that.
    static std::optional<int> PitchClass(std::string_view name);
};

}  // namespace synth
