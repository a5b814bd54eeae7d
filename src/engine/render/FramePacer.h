// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace engine {

// Keeps a window's frames to a target rate by sleeping until the next frame is due, never
// by spinning. Times are nanoseconds of a monotonic clock. Pure arithmetic: the caller reads
// the clock and sleeps, so the rule is testable without a window.
class FramePacer {
public:
    // The length of one frame at `fps` frames per second; `fallbackFps` when fps is 0 or
    // less (the display's refresh rate).
    static std::int64_t PeriodFor(int fps, int fallbackFps);

    // Called when a frame is done, at `now`: how long to sleep before the next one starts
    // (0: start it at once). Frames are due at a steady beat of `period`; a frame that ran
    // more than one period late starts the beat anew, so the game never hurries to catch up.
    std::int64_t SleepBefore(std::int64_t now, std::int64_t period);

    // Forgets the beat (the next call starts a new one).
    void Reset() { next_ = 0; }

private:
    std::int64_t next_ = 0;  // when the next frame is due; 0 before the first frame
};

}  // namespace engine
