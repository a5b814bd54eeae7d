// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Keeps the peaks of the mix at or below a ceiling without clipping: the loudest effects
// over the music would otherwise reach the top of the scale. It looks a little ahead
// (the output is that much late), so the gain is already down when a peak arrives, and
// lowers it smoothly over the look-ahead rather than at one sample; after the peak the gain
// recovers slowly, so a loud stretch is turned down as a whole instead of pumping with
// each wave. A mix that stays under the ceiling passes with a gain of exactly 1.
//
// The gain for each frame is the least of what the frames within the look-ahead need
// (ceiling / peak), held through the release, then averaged over the look-ahead: every
// average includes the frame's own need, so no output frame exceeds the ceiling.
class PeakLimiter {
public:
    static constexpr float kCeiling = 0.891251f;  // -1 dBFS
    static constexpr float kLookAheadSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.15f;
    static constexpr int kMaxChannels = 8;

    // Up to kMaxChannels channels.
    PeakLimiter(int sampleRate, int channels, float ceiling = kCeiling);

    // Interleaved frames of `channels` samples, in place; full scale is 1 (or 32768).
    void Process(float* samples, size_t frames);
    void Process(std::int16_t* samples, size_t frames);

    // How many frames late the output is.
    int LatencyFrames() const { return lookAhead_ - 1; }
    // The gain applied to the last frame put out (for tests).
    float Gain() const { return lastGain_; }

private:
    void ProcessFrame(float* frame);

    int channels_;
    float ceiling_;
    int lookAhead_;
    double release_;
    std::vector<float> delayed_;  // lookAhead_ frames of input
    std::vector<float> need_;     // each of those frames' own gain need
    std::vector<double> held_;    // the last lookAhead_ held minima, averaged
    double heldSum_;
    double hold_ = 1;
    size_t at_ = 0;
    float lastGain_ = 1;
    int atRest_ = 0;  // frames in a row that needed nothing, up to lookAhead_
};

}  // namespace engine
