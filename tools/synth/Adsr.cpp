// SPDX-License-Identifier: MIT
#include "Adsr.h"

#include <cmath>

namespace synth {
namespace {

// 1 at x = 0, 0 at x = 1, falling like a capacitor discharge (to 1% of the way at the end).
double Fall(double x) {
    constexpr double k = 4.6;
    static const double floor = std::exp(-k);
    return (std::exp(-k * x) - floor) / (1 - floor);
}

}  // namespace

double Adsr::Held(double t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (decay <= 0 || t >= decay) return sustain;
    return sustain + (1 - sustain) * Fall(t / decay);
}

double Adsr::Level(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return Held(t);
    const double after = t - gate;
    if (release <= 0 || after >= release) return 0;
    return Held(gate) * Fall(after / release);
}

}  // namespace synth
