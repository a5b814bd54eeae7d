// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <optional>
#include <string>

namespace synth {

// A key signature: which note letters are sharp or flat when a score writes them bare, as
// on a stave. "G major" makes a bare F mean F sharp; "Fn" asks for the natural.
class Key {
public:
    // "C", "G major", "Bb major", "E minor"; nothing for anything else.
    static std::optional<Key> Parse(const std::string& tonic, const std::string& mode);

    // -1, 0 or +1 semitones for a letter A..G written without an accidental.
    int Accidental(char letter) const;
    // Sharps (positive) or flats (negative) in the signature.
    int Fifths() const { return fifths_; }

private:
    int fifths_ = 0;
};

}  // namespace synth
