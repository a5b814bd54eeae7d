// SPDX-License-Identifier: MIT
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

// The correction that rounds off a jump of 2 at phase 0, spread over one sample each side.
double Blep(double phase, double step) {
    // Just after the jump the correction runs from -1 up to 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    // Just before the jump it runs from 0 up to 1. Subtracted from the saw, the two halves bring
    // both sides of its drop from 1 to -1 together at 0.
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Oscillator(const VoiceDesign& voice, double startHz, int rate, std::uint64_t seed, bool pitchedNoise)
    : wave_(voice.wave), duty_(voice.duty), rate_(rate), pitchedNoise_(pitchedNoise), random_(seed) {
    if (wave_ == Wave::Pluck) pluck_.emplace(startHz, rate, voice.ring, voice.bright, Random::Mix(seed, 7));
    held_ = random_.Signed();
}

double Oscillator::Next(double hz) {
    // The cap at half a cycle per sample also means the phase wraps at most once per call, so a
    // single subtraction below is enough.
    const double step = std::min(hz / rate_, 0.5);
    double out = 0;
    switch (wave_) {
        case Wave::Sine: out = std::sin(2 * std::numbers::pi * phase_); break;
        case Wave::Triangle: out = 1 - 4 * std::abs(phase_ - 0.5); break;
        case Wave::Saw: out = 2 * phase_ - 1 - Blep(phase_, step); break;
        case Wave::Square: {
            out = phase_ < duty_ ? 1 : -1;
            out += Blep(phase_, step);
            // Shifts the phase so that the falling edge, at `duty_`, sits at 0 where Blep expects
            // its jump.
            out -= Blep(std::fmod(phase_ + 1 - duty_, 1.0), step);
            // A duty of 0.25 averages -0.5, which this takes away.
            out -= 2 * duty_ - 1;  // no offset for narrow pulses either
            break;
        }
        case Wave::Noise: out = pitchedNoise_ ? held_ : random_.Signed(); break;
        // The string got its pitch from `startHz` in the constructor; `hz` does not reach it.
        case Wave::Pluck: out = pluck_->Next(); break;
    }
    phase_ += step;
    if (phase_ >= 1) {
        phase_ -= 1;
        if (pitchedNoise_) held_ = random_.Signed();
    }
    return out;
}

}  // namespace synth
