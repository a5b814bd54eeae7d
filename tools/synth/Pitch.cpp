// SPDX-License-Identifier: MIT
#include "Pitch.h"

#include <cmath>

namespace synth {
namespace {

int LetterSemitone(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// Reads the letter and its accidental off the front of `word`: the semitone without octave
// and how many characters it took. A missing accidental comes from `key`.
std::optional<std::pair<int, std::size_t>> ReadName(std::string_view word, const Key& key) {
    // Letters are upper case: 'c' gives -1 here and is refused.
    if (word.empty() || LetterSemitone(word[0]) < 0) return std::nullopt;
    int semitone = LetterSemitone(word[0]);
    if (word.size() > 1 && word[1] == '#') return std::pair{semitone + 1, std::size_t{2}};
    // Not wrapped to 0..11: Cb gives -1 and B# gives 12, so that Parse lands in the right octave.
    if (word.size() > 1 && word[1] == 'b') return std::pair{semitone - 1, std::size_t{2}};
    if (word.size() > 1 && word[1] == 'n') return std::pair{semitone, std::size_t{2}};
    return std::pair{semitone + key.Accidental(word[0]), std::size_t{1}};
}

}  // namespace

std::optional<int> Pitch::Parse(std::string_view word, const Key& key) {
    const auto name = ReadName(word, key);
    if (!name) return std::nullopt;
    const std::string_view octave = word.substr(name->second);
    // One digit exactly, so "C10" and "C-1" are refused.
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '9') return std::nullopt;
    // Bb3 is 12 * (3 + 1) + 10 = 58; Cb4 is 60 - 1 = 59.
    return 12 * (octave[0] - '0' + 1) + name->first;
}

double Pitch::Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::optional<int> Pitch::PitchClass(std::string_view name) {
    const auto read = ReadName(name, Key());
    if (!read || read->second != name.size()) return std::nullopt;
    // Wraps the two ends: Cb goes from -1 to 11, B# from 12 to 0.
    return (read->first + 12) % 12;
}

}  // namespace synth
