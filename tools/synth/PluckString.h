// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

namespace synth {

// A plucked string (Karplus-Strong): a burst of seeded noise circulating in a delay line
// one period long, softened on every pass. An all-pass stage supplies the fraction of a
// sample the period needs, so high notes stay in tune.
class PluckString {
public:
    PluckString(double hz, int rate, double ringSeconds, double bright, std::uint64_t seed);
    double Next();

private:
    std::vector<double> line_;
    std::size_t at_ = 0;
    double previous_ = 0;
    double allpass_ = 0, allpassIn_ = 0, allpassOut_ = 0;
    double loss_ = 1;
};

}  // namespace synth
