// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace synth {

// A chord symbol as a lead sheet writes it: root, then quality ("C", "Am", "F#m7", "Bb",
// "G7", "Dsus4", "Fmaj7", "Cadd9", "Bdim").
class Chord {
public:
    static std::optional<Chord> Parse(std::string_view symbol);

    // MIDI notes in close position: each tone at the lowest place at or above `low`, so a
    // run of chords voice-leads by itself within one octave.
    std::vector<int> Voice(int low) const;

    int root = 0;                // pitch class
    std::vector<int> intervals;  // semitones above the root

};

}  // namespace synth
