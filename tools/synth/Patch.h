// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "VoiceDesign.h"

namespace synth {

// A sound: voices summed. Effects use the file-level settings; instruments in a score take
// their note, length and level from the score instead.
struct Patch {
    std::vector<VoiceDesign> voices;

    int rate = 44100;
    std::optional<double> length;  // seconds; none: until the last voice has died away
    double peak = -6;              // dBFS of the loudest sample
    double fade = 0.005;           // seconds faded out at the very end
    std::uint64_t seed = 1;

    // The first line that makes a voice follow the played note (0 if none): drums and
    // effects play no note, so they must not.
    int relativeLine = 0;
};

}  // namespace synth
