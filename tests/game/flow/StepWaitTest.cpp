// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/flow/GameSettings.h"
#include "game/flow/StepWait.h"
#include "support/GameFixture.h"

namespace {

// Takes `steps` steps of `step` seconds each and notes the game time of each.
class Stepper : public engine::Component {
public:
    float step = 0.01f;
    int steps = 5;
    std::vector<double> times;

    engine::Routine Walk() {
        for (int i = 0; i < steps; ++i) {
            co_await game::StepWait(GetEngine(), step);
            times.push_back(GetEngine().GetTime().time);
        }
    }
};

class StepWaitTest : public testsupport::GameTest {
protected:
    // The times of the steps at `fps` frames a second, from the frame the walk starts in.
    std::vector<double> StepTimes(float step, int fps, bool smooth) {
        if (smooth) Prefs().SetInt(game::GameSettings::SMOOTH_MOTION_PROP, 1);
        else Prefs().DeleteKey(game::GameSettings::SMOOTH_MOTION_PROP);
        const float dt = 1.0f / float(fps);
        auto object = engine->CreateObject("stepper");
        auto stepper = std::make_shared<Stepper>();
        stepper->step = step;
        object->AttachComponent(stepper);
        engine->RunFrame(dt);
        const double start = engine->GetTime().time;
        stepper->StartRoutine(stepper->Walk());
        for (int i = 0; i < fps * 4 && stepper->times.size() < size_t(stepper->steps); ++i) engine->RunFrame(dt);
        std::vector<double> out;
        for (double t : stepper->times) out.push_back(t - start);
        engine->DestroyImmediate(*object);
        return out;
    }
};

// The step animations (a prize block's shake and rise, a door's stages, a sliding window, a
// title's fade, the music's fade) take their steps at the same game times at 60 frames a
// second, chosen by the player, as at 30; at 30 the wait is the plain one.
TEST_F(StepWaitTest, StepsFallAtTheSameTimesAtSixtyAsAtThirty) {
    for (float step : {0.01f, 0.02f, 0.04f, 0.05f, 1.0f / 30.0f, 0.5f}) {
        SCOPED_TRACE(step);
        const std::vector<double> plain = StepTimes(step, 30, false);
        const std::vector<double> thirty = StepTimes(step, 30, true);
        const std::vector<double> sixty = StepTimes(step, 60, true);
        ASSERT_EQ(plain.size(), 5u);
        ASSERT_EQ(sixty.size(), 5u);
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_NEAR(thirty[i], plain[i], 1e-6) << "step " << i << ": at 30 the rules' own timing";
            EXPECT_NEAR(sixty[i], plain[i], 1e-6) << "step " << i;
        }
    }
    // Without smooth motion a wait is the plain one at any rate (the rules' timing at 60).
    const std::vector<double> rules = StepTimes(0.01f, 60, false);
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_NEAR(rules[4] - rules[0], 4.0 / 60, 1e-6);
}

}  // namespace
