// SPDX-License-Identifier: MIT
#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t k30 = 1'000'000'000 / 30;  // 33.33 ms

TEST(FramePacerTest, PeriodFollowsTheTargetOrTheDisplay) {
    EXPECT_EQ(engine::FramePacer::PeriodFor(30, 60), k30);
    EXPECT_EQ(engine::FramePacer::PeriodFor(0, 144), 1'000'000'000 / 144);
    EXPECT_EQ(engine::FramePacer::PeriodFor(-1, 0), 1'000'000'000 / 60);
}

// At 30 fps a frame that takes 5 ms sleeps the other 28.3 ms, and the beat stays steady
// whatever each frame took: the next frames are due at 66.7, 100 ... ms.
TEST(FramePacerTest, SleepsTheRestOfEachFrameOnASteadyBeat) {
    engine::FramePacer p;
    EXPECT_EQ(p.SleepBefore(0, k30), 0);  // the first frame starts the beat
    EXPECT_EQ(p.SleepBefore(5 * kMs, k30), k30 - 5 * kMs);
    EXPECT_EQ(p.SleepBefore(k30 + 20 * kMs, k30), 2 * k30 - (k30 + 20 * kMs));
    EXPECT_EQ(p.SleepBefore(2 * k30 + 1 * kMs, k30), k30 - 1 * kMs);
}

TEST(FramePacerTest, LateFramesDoNotSleepAndDoNotHurry) {
    engine::FramePacer p;
    p.SleepBefore(0, k30);
    // 10 ms late for the frame due at 33.3: no sleep, and the next is still due at 66.7.
    EXPECT_EQ(p.SleepBefore(k30 + 10 * kMs, k30), 0);
    EXPECT_EQ(p.SleepBefore(k30 + 20 * kMs, k30), k30 - 20 * kMs);
    // Half a second lost (a stall): no burst of frames to catch up, a new beat from now.
    const std::int64_t stall = 2 * k30 + 500 * kMs;
    EXPECT_EQ(p.SleepBefore(stall, k30), 0);
    EXPECT_EQ(p.SleepBefore(stall + 3 * kMs, k30), k30 - 3 * kMs);
}

// A rate change (the scene's target) applies from the next frame.
TEST(FramePacerTest, ANewPeriodTakesOverAtOnce) {
    engine::FramePacer p;
    const std::int64_t k60 = 1'000'000'000 / 60;
    p.SleepBefore(0, k60);
    EXPECT_EQ(p.SleepBefore(2 * kMs, k60), k60 - 2 * kMs);
    EXPECT_EQ(p.SleepBefore(k60 + 2 * kMs, k30), k60 + k60 - (k60 + 2 * kMs));
    EXPECT_EQ(p.SleepBefore(2 * k60 + 1 * kMs, k30), 2 * k60 + k30 - (2 * k60 + 1 * kMs));
}

}  // namespace
