// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <optional>

#include "PluckString.h"
#include "Random.h"
#include "VoiceDesign.h"

namespace synth {

// One voice's waveform, sample by sample. Square and saw are band-limited (PolyBLEP) so
// high notes do not alias into harsh whistles at 22 kHz.
class Oscillator {
public:
    // `pitchedNoise`: noise steps to a new random value once per cycle (a chiptune-style
    // noise channel) instead of every sample.
    Oscillator(const VoiceDesign& voice, double startHz, int rate, std::uint64_t seed, bool pitchedNoise);

    double Next(double hz);

private:
    Wave wave_;
    double duty_;
    int rate_;
    bool pitchedNoise_;
    double phase_ = 0;
    double held_ = 0;
    Random random_;
    std::optional<PluckString> pluck_;
};

}  // namespace synth
