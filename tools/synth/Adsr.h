// SPDX-License-Identifier: MIT
#pragma once

namespace synth {

// An attack-decay-sustain-release envelope. The attack is a straight ramp; decay and release
// are exponential curves bent to reach their target exactly, so a note never ends with a step.
struct Adsr {
    double attack = 0.002;  // seconds
    double decay = 0;       // seconds to fall from the peak to `sustain`
    double sustain = 1;     // 0..1
    double release = 0.02;  // seconds to fall to silence once the gate closes

    // The level `t` seconds after note-on, for a gate held `gate` seconds.
    double Level(double t, double gate) const;

private:
    double Held(double t) const;
};

}  // namespace synth
