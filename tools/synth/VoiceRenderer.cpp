// SPDX-License-Identifier: MIT
#include "VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Glide.h"
#include "Oscillator.h"

namespace synth {
namespace {

// Renders a voice sample by sample: pitch, with detune and vibrato, drives the oscillator, whose
// output passes through the filters, saturation, tremolo and envelope before being added to the
// buffer. Gate settles how long the note is held, and both End and Render build on it, so the
// length reported and the length rendered agree. Time runs from the voice's own start, after its
// `at` offset.
constexpr double kTwoPi = 2 * std::numbers::pi;

// A one-pole filter whose cutoff may move while it plays.
class MovingFilter {
public:
    MovingFilter(const FilterDesign& design, double noteHz, int rate)
        : highpass_(design.highpass), cutoff_(design.cutoff, noteHz, 1000), rate_(rate) {}

    double Next(double x, double t) {
        // The upper bound keeps the cutoff below half the sample rate, and the lower one keeps the
        // filter moving.
        const double hz = std::clamp(cutoff_.At(t), 10.0, 0.45 * rate_);
        // The share of the gap to the input closed per sample: 1000 Hz at a rate of 44100 gives
        // about 0.13.
        const double a = 1 - std::exp(-kTwoPi * hz / rate_);
        low_ += a * (x - low_);
        return highpass_ ? x - low_ : low_;
    }

private:
    bool highpass_;
    Glide cutoff_;
    int rate_;
    double low_ = 0;
};

}  // namespace

// The voice's own length wins over the note's; attack plus decay is the last resort.
double VoiceRenderer::Gate(const VoiceDesign& voice, const NoteContext& note) {
    if (voice.dur) return *voice.dur;
    if (note.gate) return *note.gate;
    return voice.adsr.attack + voice.adsr.decay;
}

double VoiceRenderer::End(const VoiceDesign& voice, const NoteContext& note) {
    return voice.at + Gate(voice, note) + voice.adsr.release;
}

void VoiceRenderer::Render(const VoiceDesign& voice, const NoteContext& note, int rate, std::vector<double>& out,
                           std::ptrdiff_t start) {
    const double gate = Gate(voice, note);
    const auto first = start + static_cast<std::ptrdiff_t>(std::lround(voice.at * rate));
    const auto count = static_cast<std::ptrdiff_t>(std::ceil((gate + voice.adsr.release) * rate));
    const auto size = static_cast<std::ptrdiff_t>(out.size());

    Glide pitch(voice.pitch, note.hz, note.hz > 0 ? note.hz : 440);
    const double detune = std::pow(2.0, voice.detuneCents / 1200);
    const bool pitchedNoise = voice.wave == Wave::Noise && !voice.pitch.Empty();
    Oscillator oscillator(voice, pitch.At(0) * detune, rate, note.seed, pitchedNoise);
    std::vector<MovingFilter> filters;
    for (const FilterDesign& design : voice.filters) filters.emplace_back(design, note.hz, rate);
    // Dividing by tanh(drive) keeps an input of 1 at 1: with drive 2, tanh(2) / tanh(2).
    const double drive = voice.drive > 0 ? std::tanh(voice.drive) : 1;
    const double gain = voice.gain * note.velocity;

    // Starts at 0 even when `first` is negative, because the oscillator and filters carry state
    // from sample to sample; the early samples are computed and only their writing is skipped.
    for (std::ptrdiff_t i = 0; i < count && first + i < size; ++i) {
        const double t = static_cast<double>(i) / rate;
        double hz = pitch.At(t) * detune;
        if (voice.vibratoCents > 0 && t > voice.vibratoDelay) {
            // The vibrato eases in over a quarter second, as a singer's would.
            const double depth = voice.vibratoDelay > 0 ? std::min(1.0, (t - voice.vibratoDelay) / 0.25) : 1;
            // 1200 cents make an octave, so a depth of 50 cents swings the frequency between about
            // 0.972 and 1.029 times its value.
            hz *= std::pow(2.0, depth * voice.vibratoCents / 1200 * std::sin(kTwoPi * voice.vibratoRate * t));
        }
        double x = oscillator.Next(hz);
        for (MovingFilter& filter : filters) x = filter.Next(x, t);
        if (voice.drive > 0) x = std::tanh(voice.drive * x) / drive;
        // The factor starts at 1 and dips to 1 - tremoloDepth, so a depth of 0.4 moves between 1
        // and 0.6 and never boosts.
        if (voice.tremoloDepth > 0) x *= 1 - voice.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * voice.tremoloRate * t));
        if (first + i >= 0) out[static_cast<std::size_t>(first + i)] += x * voice.adsr.Level(t, gate) * gain;
    }
}

}  // namespace synth
