// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "VoiceDesign.h"

namespace synth {

// What one played note gives its voices.
struct NoteContext {
    double hz = 0;                // 0: no note (an effect or a drum)
    std::optional<double> gate;   // seconds held; none: the voice's own attack and decay
    double velocity = 1;
    std::uint64_t seed = 1;
};

// Renders one voice of a patch for one note and adds it into a buffer.
class VoiceRenderer {
public:
    // Adds the voice into `out` from sample `start` on; whatever falls outside is dropped.
    static void Render(const VoiceDesign& voice, const NoteContext& note, int rate, std::vector<double>& out,
                       std::ptrdiff_t start);
    // Seconds from note-on until the voice has died away.
    static double End(const VoiceDesign& voice, const NoteContext& note);

private:
    static double Gate(const VoiceDesign& voice, const NoteContext& note);
};

}  // namespace synth
