// SPDX-License-Identifier: MIT
#include "PluckString.h"

#include <algorithm>
#include <cmath>

#include "Random.h"

namespace synth {

PluckString::PluckString(double hz, int rate, double ringSeconds, double bright, std::uint64_t seed) {
    // The two-point average in the loop adds half a sample of delay; the all-pass the rest.
    const double period = rate / hz;
    double whole = std::floor(period - 0.5);
    double fraction = period - 0.5 - whole;
    if (fraction < 0.2) whole -= 1, fraction += 1;  // keeps the all-pass far from its pole
    whole = std::max(whole, 2.0);
    allpass_ = (1 - fraction) / (1 + fraction);
    loss_ = std::pow(10.0, -3.0 / (hz * ringSeconds));

    // A real string starts from a smooth bend, not noise: a triangle peaked a third of the
    // way along, with seeded noise mixed in for the bite of the pick (`bright` is its
    // share). A pure noise burst would spike far above the tone it settles into.
    Random random(seed);
    line_.resize(static_cast<std::size_t>(whole));
    const double size = static_cast<double>(line_.size());
    double noise = 0, mean = 0;
    for (std::size_t i = 0; i < line_.size(); ++i) {
        const double x = (static_cast<double>(i) + 0.5) / size;
        const double bend = x < 1.0 / 3 ? 3 * x : 1.5 * (1 - x);
        noise += 0.5 * (random.Signed() - noise);
        line_[i] = (1 - bright) * bend + bright * noise;
        mean += line_[i];
    }
    mean /= size;
    double peak = 1e-9;
    for (double& sample : line_) peak = std::max(peak, std::abs(sample -= mean));
    for (double& sample : line_) sample /= peak;
}

double PluckString::Next() {
    const double out = line_[at_];
    const double averaged = 0.5 * (out + previous_);
    previous_ = out;
    allpassOut_ = allpass_ * averaged + allpassIn_ - allpass_ * allpassOut_;
    allpassIn_ = averaged;
    line_[at_] = allpassOut_ * loss_;
    at_ = (at_ + 1) % line_.size();
    return out;
}

}  // namespace synth
