// SPDX-License-Identifier: MIT
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceiling)
    : channels_(std::clamp(channels, 1, kMaxChannels)),
      ceiling_(ceiling),
      lookAhead_(std::max(1, static_cast<int>(std::lround(kLookAheadSeconds * float(sampleRate))))),
      release_(1.0 - std::exp(-1.0 / (double(kReleaseSeconds) * std::max(1, sampleRate)))),
      delayed_(size_t(lookAhead_) * size_t(channels_), 0.0f),
      need_(size_t(lookAhead_), 1.0f),
      held_(size_t(lookAhead_), 1.0),
      heldSum_(lookAhead_),
      atRest_(lookAhead_) {}

void PeakLimiter::ProcessFrame(float* frame) {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // Aimed a hair under the ceiling, so that rounding never takes a peak over it.
    const float target = ceiling_ * 0.9999f;

    // At rest (no frame in the look-ahead or the release needs turning down) a frame under
    // the ceiling only passes through the delay line: the gain is exactly 1, as the whole
    // reckoning below would find, without its scan of the look-ahead. Music well under the
    // ceiling spends nearly all its frames here.
    const size_t oldest = (at_ + 1) % size_t(lookAhead_);
    if (atRest_ >= lookAhead_ && peak <= target) {
        for (int c = 0; c < channels_; ++c) {
            float& slot = delayed_[at_ * size_t(channels_) + size_t(c)];
            slot = frame[c];
            frame[c] = delayed_[oldest * size_t(channels_) + size_t(c)];
        }
        at_ = oldest;
        lastGain_ = 1;
        return;
    }
    const float need = peak > target ? target / peak : 1.0f;

    // The newest frame into the delay line; out comes the oldest, lookAhead_ - 1 frames ago.
    for (int c = 0; c < channels_; ++c) delayed_[at_ * size_t(channels_) + size_t(c)] = frame[c];
    need_[at_] = need;

    // The least need within the look-ahead (a few dozen frames: a plain scan), held and
    // released towards 1 (in double: in float the small steps near 1 round to nothing);
    // the last ten-thousandth is let go at once.
    const double least = *std::min_element(need_.begin(), need_.end());
    const double released = hold_ + (1.0 - hold_) * release_;
    hold_ = std::min(least, released > 0.9999 ? 1.0 : released);
    heldSum_ += hold_ - held_[at_];
    held_[at_] = hold_;
    // A whole look-ahead of frames that need nothing, with the release over: every need and
    // every held minimum is exactly 1 again, and so is their sum, whatever the running sum
    // has gathered in rounding.
    atRest_ = need == 1.0f && hold_ == 1.0 ? std::min(atRest_ + 1, lookAhead_) : 0;
    if (atRest_ == lookAhead_) heldSum_ = lookAhead_;

    // Every held minimum averaged here covers the oldest frame's own need, so the average
    // is at most that need; the min only absorbs rounding of the running sum.
    const float gain = std::min(float(heldSum_ / double(lookAhead_)), need_[oldest]);
    for (int c = 0; c < channels_; ++c) frame[c] = delayed_[oldest * size_t(channels_) + size_t(c)] * gain;
    at_ = oldest;
    lastGain_ = gain;
}

void PeakLimiter::Process(float* samples, size_t frames) {
    for (size_t i = 0; i < frames; ++i) ProcessFrame(samples + i * size_t(channels_));
}

void PeakLimiter::Process(std::int16_t* samples, size_t frames) {
    float frame[kMaxChannels];
    for (size_t i = 0; i < frames; ++i) {
        std::int16_t* s = samples + i * size_t(channels_);
        for (int c = 0; c < channels_; ++c) frame[c] = float(s[c]) / 32768.0f;
        ProcessFrame(frame);
        for (int c = 0; c < channels_; ++c)
            s[c] = static_cast<std::int16_t>(std::clamp(std::lround(frame[c] * 32768.0f), -32768L, 32767L));
    }
}

}  // namespace engine
