// SPDX-License-Identifier: MIT
#include "Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Levels.h"

namespace synth {

double Limiter::Apply(std::vector<double>& samples, int rate, double ceiling, double lookahead, double release) {
    const std::size_t n = samples.size();
    const auto window = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(lookahead * rate)));

    // The gain each sample needs on its own.
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double level = std::abs(samples[i]);
        need[i] = level > ceiling ? ceiling / level : 1.0;
    }

    // The lowest need from here to `window` samples ahead (a sliding minimum), then a
    // release that lets the gain rise only gradually.
    std::vector<double> gain(n);
    std::deque<std::size_t> lows;
    const double recover = 1 - std::exp(-1.0 / (release * rate));
    double held = 1;
    for (std::size_t i = 0; i < n + window; ++i) {
        if (i < n) {
            while (!lows.empty() && need[lows.back()] >= need[i]) lows.pop_back();
            lows.push_back(i);
        }
        if (i < window) continue;
        const std::size_t at = i - window;
        while (lows.front() < at) lows.pop_front();
        held = std::min(need[lows.front()], held + (1 - held) * recover);
        if (held > 0.9999) held = std::min(1.0, need[lows.front()]);  // fully recovered: leave the audio as it is
        gain[at] = held;
    }

    // Averaging the last `window` gains turns each drop into a ramp. Every gain averaged
    // at a sample already covers that sample's own need, so the average does too.
    double sum = 0, deepest = 1;
    std::size_t cutting = 0;  // gains below one in the window: none means the audio passes as it is
    for (std::size_t i = 0; i < n; ++i) {
        sum += gain[i];
        cutting += gain[i] < 1;
        if (i >= window) {
            sum -= gain[i - window];
            cutting -= gain[i - window] < 1;
        }
        const double count = static_cast<double>(std::min(i + 1, window));
        if (cutting == 0) {
            sum = count;  // also clears the rounding the running sum has gathered
            continue;
        }
        const double g = std::min(sum / count, need[i]);  // the min guards that rounding too
        samples[i] *= g;
        deepest = std::min(deepest, g);
    }
    return Levels::ToDb(deepest);
}

}  // namespace synth
