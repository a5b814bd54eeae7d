// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Adsr.h"
#include "PitchValue.h"

namespace synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Pluck };

// A value that moves over time: `values[0]`, then `spans[i]` seconds later `values[i + 1]`,
// gliding evenly in pitch (exponentially in Hertz) between them and holding after the last.
struct Breakpoints {
    std::vector<PitchValue> values;
    std::vector<double> spans;

    bool Empty() const { return values.empty(); }
};

struct FilterDesign {
    bool highpass = false;
    Breakpoints cutoff;
};

// One oscillator of a patch with everything that shapes it. Patches sum their voices.
struct VoiceDesign {
    std::string name;
    int line = 0;  // where the voice starts, for messages

    Wave wave = Wave::Sine;
    double duty = 0.5;           // square: the share of each cycle spent high
    Breakpoints pitch;           // none: the note being played
    double detuneCents = 0;
    double vibratoRate = 0, vibratoCents = 0, vibratoDelay = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    Adsr adsr;
    double at = 0;               // seconds after note-on (or the effect's start)
    std::optional<double> dur;   // gate length; none: the note's length (effects: attack + decay)
    double gain = 1;
    std::vector<FilterDesign> filters;
    double drive = 0;            // tanh saturation; 0 is clean
    double ring = 1;             // pluck: seconds to die away by 60 dB
    double bright = 0.3;         // pluck: 0 a soft round pluck .. 1 a noisy, bright pick
};

}  // namespace synth
