// SPDX-License-Identifier: MIT
#include "Key.h"

namespace synth {
namespace {

// Each letter's place on the circle of fifths, counted from C: F C G D A E B.
int LetterFifths(char letter) {
    switch (letter) {
        case 'F': return -1;
        case 'C': return 0;
        case 'G': return 1;
        case 'D': return 2;
        case 'A': return 3;
        case 'E': return 4;
        case 'B': return 5;
        default: return 99;
    }
}

}  // namespace

std::optional<Key> Key::Parse(const std::string& tonic, const std::string& mode) {
    if (tonic.empty() || tonic.size() > 2 || LetterFifths(tonic[0]) == 99) return std::nullopt;
    int fifths = LetterFifths(tonic[0]);
    if (tonic.size() == 2) {
        if (tonic[1] == '#') fifths += 7;
        else if (tonic[1] == 'b') fifths -= 7;
        else return std::nullopt;
    }
    if (mode == "minor") fifths -= 3;  // the relative major's signature
    else if (mode != "major" && !mode.empty()) return std::nullopt;
    if (fifths < -7 || fifths > 7) return std::nullopt;
    Key key;
    key.fifths_ = fifths;
    return key;
}

int Key::Accidental(char letter) const {
    const int place = LetterFifths(letter);
    if (place == 99) return 0;
    // Sharps are added in the order F C G D A E B, flats in the reverse order.
    if (fifths_ > 0 && place + 1 < fifths_) return 1;
    if (fifths_ < 0 && 5 - place < -fifths_) return -1;
    return 0;
}

}  // namespace synth
