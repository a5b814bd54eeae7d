// SPDX-License-Identifier: MIT
#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// Measures, converts and reshapes sample buffers in place, with levels as linear amplitudes where
// 1 is 0 dB. Peak and Rms give 0 for an empty buffer.
double Levels::Peak(const std::vector<double>& samples) {
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double Levels::Rms(const std::vector<double>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (double s : samples) sum += s * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Zero has no logarithm, so silence reads as -300 dB.
double Levels::ToDb(double linear) { return linear > 0 ? 20 * std::log10(linear) : -300; }

double Levels::FromDb(double db) { return std::pow(10.0, db / 20); }

void Levels::Scale(std::vector<double>& samples, double gain) {
    for (double& s : samples) s *= gain;
}

void Levels::FadeOut(std::vector<double>& samples, std::size_t count) {
    count = std::min(count, samples.size());
    if (count == 0) return;
    const std::size_t from = samples.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // Counting from i + 1 makes x reach exactly 1 on the last sample: a count of 4 gives gains
        // of about 0.85, 0.5, 0.15 and 0.
        const double x = static_cast<double>(i + 1) / static_cast<double>(count);
        samples[from + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
    }
}

void Levels::BlockDc(std::vector<double>& samples, int rate) {
    // Tracks the slow average, which is then subtracted from each sample.
    const double a = 1 - std::exp(-2 * std::numbers::pi * 15.0 / rate);
    double low = 0;
    for (double& s : samples) {
        low += a * (s - low);
        s -= low;
    }
}

}  // namespace synth
