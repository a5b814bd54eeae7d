// SPDX-License-Identifier: MIT
#include "engine/render/FramePacer.h"

namespace engine {

std::int64_t FramePacer::PeriodFor(int fps, int fallbackFps) {
    if (fps <= 0) fps = fallbackFps > 0 ? fallbackFps : 60;
    return 1'000'000'000LL / fps;
}

std::int64_t FramePacer::SleepBefore(std::int64_t now, std::int64_t period) {
    if (period <= 0) return 0;
    if (next_ == 0 || now >= next_ + period) {  // the first frame, or more than a frame late
        next_ = now + period;
        return 0;
    }
    if (now >= next_) {  // a little late: start now, keep the beat
        next_ += period;
        return 0;
    }
    const std::int64_t sleep = next_ - now;
    next_ += period;
    return sleep;
}

}  // namespace engine
