// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/PeakLimiter.h"

using engine::PeakLimiter;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Stereo frames of a sine of `amplitude`, `seconds` long.
std::vector<float> Sine(float amplitude, double seconds, double hz = 220) {
    std::vector<float> s;
    for (size_t i = 0; i < size_t(seconds * kRate); ++i) {
        const float v = amplitude * float(std::sin(2 * kPi * hz * double(i) / kRate));
        s.push_back(v);
        s.push_back(v);
    }
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from * 2; i < std::min(to * 2, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace

TEST(PeakLimiter, LeavesAMixUnderTheCeilingAsItIsOnlyLater) {
    const std::vector<float> in = Sine(0.8f, 0.5);
    std::vector<float> out = in;
    PeakLimiter limiter(kRate, 2);
    limiter.Process(out.data(), out.size() / 2);
    const size_t late = size_t(limiter.LatencyFrames()) * 2;
    ASSERT_GT(late, 0u);
    for (size_t i = late; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - late]) << i;
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

// A loud stretch over a quiet one: never above the ceiling, turned down smoothly and as a
// whole (a steady gain while it lasts: no pumping with the waves, no clipped tops), and
// back to full gain once it is over.
TEST(PeakLimiter, HoldsPeaksAtTheCeilingWithoutClippingOrPumping) {
    std::vector<float> in = Sine(0.3f, 0.5);
    const std::vector<float> loud = Sine(1.6f, 1.0);
    in.insert(in.end(), loud.begin(), loud.end());
    const std::vector<float> after = Sine(0.3f, 1.5);
    in.insert(in.end(), after.begin(), after.end());

    PeakLimiter limiter(kRate, 2);
    std::vector<float> out = in;
    std::vector<float> gains;
    for (size_t i = 0; i < in.size() / 2; ++i) {
        limiter.Process(&out[2 * i], 1);
        gains.push_back(limiter.Gain());
    }
    EXPECT_LE(Peak(out), PeakLimiter::kCeiling);
    EXPECT_GT(Peak(out), PeakLimiter::kCeiling * 0.99f) << "brought to the ceiling, not far below it";

    // Smooth: the gain moves by a small step per frame, over the look-ahead, never at once.
    float biggestStep = 0;
    for (size_t i = 1; i < gains.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(gains[i] - gains[i - 1]));
    EXPECT_LT(biggestStep, 0.02f);

    // Steady through the loud stretch (after its first wave): the same gain on every frame,
    // so the tone keeps its shape.
    const size_t loudFrom = size_t(0.52 * kRate), loudTo = size_t(1.5 * kRate);
    const auto [lo, hi] = std::minmax_element(gains.begin() + long(loudFrom), gains.begin() + long(loudTo));
    EXPECT_LT(*hi - *lo, 0.001f);
    EXPECT_NEAR(*lo, PeakLimiter::kCeiling / 1.6f, 0.01f);

    // Recovered a second after it, and at rest again: the quiet tail passes as it came,
    // only later.
    EXPECT_GT(gains[size_t(2.5 * kRate)], 0.99f);
    EXPECT_EQ(gains.back(), 1.0f);
    const size_t late = size_t(limiter.LatencyFrames()) * 2;
    for (size_t i = size_t(2.9 * kRate) * 2; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - late]) << i;
}

// The 16-bit form, as SDL_mixer hands over its mix: a tone at 99 % of full scale comes out at
// the ceiling.
TEST(PeakLimiter, Limits16BitMixesTheSameWay) {
    std::vector<std::int16_t> pcm;
    for (float v : Sine(0.99f, 0.5)) pcm.push_back(std::int16_t(std::lround(v * 32767.0f)));
    PeakLimiter limiter(kRate, 2);
    limiter.Process(pcm.data(), pcm.size() / 2);
    int peak = 0;
    for (std::int16_t v : pcm) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LE(peak, int(std::ceil(PeakLimiter::kCeiling * 32768)));
    EXPECT_GT(peak, int(PeakLimiter::kCeiling * 32768 * 0.99f));
}
