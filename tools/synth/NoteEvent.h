// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>

#include "Patch.h"

namespace synth {

// One note (or drum hit) of a score, placed in time.
struct NoteEvent {
    std::size_t track = 0;
    const Patch* patch = nullptr;
    double start = 0, end = 0;  // seconds from the start of the song
    double hz = 0;              // 0 for drums
    double velocity = 1;
    std::uint64_t seed = 1;     // the same note gets the same noise every time round
};

}  // namespace synth
