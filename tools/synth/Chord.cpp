// SPDX-License-Identifier: MIT
#include "Chord.h"

#include <algorithm>
#include <array>
#include <string>

#include "Pitch.h"

namespace synth {
namespace {

// Turns a chord symbol into notes in two steps. Parse splits off a root of one or two characters
// and looks the whole remainder up among the known suffixes, so table order does not matter and an
// unlisted suffix yields nothing. Voice then folds the stored intervals into the octave starting
// at `low`.
struct Quality {
    std::string_view suffix;
    std::vector<int> intervals;
};

const std::vector<Quality>& Qualities() {
    static const std::vector<Quality> qualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},     {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}}, {"add9", {0, 2, 4, 7}},   {"9", {0, 2, 4, 7, 10}},
        {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
    };
    return qualities;
}

}  // namespace

std::optional<Chord> Chord::Parse(std::string_view symbol) {
    const std::size_t rootLength = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
    const auto root = Pitch::PitchClass(symbol.substr(0, std::min(rootLength, symbol.size())));
    if (!root) return std::nullopt;
    const std::string_view suffix = symbol.substr(std::min(rootLength, symbol.size()));
    for (const Quality& quality : Qualities()) {
        if (quality.suffix == suffix) return Chord{*root, quality.intervals};
    }
    return std::nullopt;
}

std::vector<int> Chord::Voice(int low) const {
    std::vector<int> notes;
    for (int interval : intervals) {
        const int pitchClass = (root + interval) % 12;
        // The remainder of a negative number is negative in C++, hence the added 12. For Am (root
        // 9) with `low` 60, the tones land on 69, 60 and 64, which sort to 60, 64, 69.
        int note = low + ((pitchClass - low) % 12 + 12) % 12;
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

}  // namespace synth
