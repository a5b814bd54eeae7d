// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "NoteEvent.h"
#include "Score.h"

namespace synth {

// Turns a score's patterns and song order into timed notes: holds joined, chords broken up
// where a track asks for it, swing and a little human unevenness applied.
class Sequencer {
public:
    static std::vector<NoteEvent> Events(const Score& score);
    // The length of the song once through.
    static double Seconds(const Score& score);
};

}  // namespace synth
