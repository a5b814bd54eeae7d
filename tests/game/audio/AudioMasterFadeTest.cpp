// SPDX-License-Identifier: MIT
// The music's fade-out: 0.04 of volume every 0.02 s, then the next clip.
#include <algorithm>

#include "AudioMasterFixture.h"

namespace audiomastertest {
namespace {

class AudioMasterFadeTest : public AudioMasterFixture {
protected:
    void SetUp() override {
        WriteStandardScenes();
        engine->LoadSceneNow("Menu");
        Frames(1);
    }
    // The volume after `steps` steps, computed as the fade does, in float.
    static float After(int steps) {
        float v = 1;
        for (int i = 0; i < steps; ++i) v = std::max(0.0f, v - 0.04f);
        return v;
    }
};

// One step per 0.02 s of game time however long the frames are: a step a frame at 50 and at
// 30 frames a second, a step every other frame at 100.
TEST_F(AudioMasterFadeTest, TwentyFiveStepsSilenceTheMusicAndLeaveItPlaying) {
    struct Case {
        float frame;
        int framesPerStep;
    };
    for (const Case c : {Case{0.02f, 1}, Case{kFrame, 1}, Case{0.01f, 2}}) {
        SCOPED_TRACE("frames of " + std::to_string(c.frame) + " s");
        Load("1");  // a fresh clip at volume 1
        const auto clip = Main()->clip;
        const double start = engine->GetTime().time;
        AudioMaster::instance()->StopMusic();
        EXPECT_EQ(Main()->volume, 1.0f) << "the first step waits 0.02 s";
        for (int step = 1; step <= 25; ++step) {
            for (int f = 0; f < c.framesPerStep; ++f) engine->RunFrame(c.frame);
            ASSERT_FLOAT_EQ(Main()->volume, After(step)) << "after step " << step;
            if (step < 25) {
                ASSERT_GT(Main()->volume, 0.0f) << "after step " << step;
            }
        }
        EXPECT_EQ(Main()->volume, 0.0f);
        if (c.frame != kFrame) {
            EXPECT_NEAR(engine->GetTime().time - start, 0.5, 1e-6) << "0.5 s after the request";
        }
        EXPECT_EQ(engine->PendingRoutineCount(), 0u) << "the fade has ended";
        EXPECT_TRUE(Main()->IsPlaying());
        EXPECT_EQ(Main()->clip, clip);
        EXPECT_EQ(VoiceOf(Main()).volume, 0.0f) << "the mixer was told";
    }
}

// Once the fade has silenced the clip, the next frame starts the next one at full volume:
// no silence is left beyond the fade's own half second.
TEST_F(AudioMasterFadeTest, TheNextClipFollowsTheFadeAtFullVolume) {
    Load("1");
    const auto plays = VoiceOf(Main()).plays;
    AudioMaster::instance()->StopMusic();
    for (int step = 1; step <= 25; ++step) engine->RunFrame(0.02f);
    ASSERT_EQ(Main()->volume, 0.0f);
    EXPECT_EQ(VoiceOf(Main()).plays, plays) << "the frame that ends the fade is silent";
    engine->RunFrame(0.02f);
    EXPECT_EQ(VoiceOf(Main()).plays, plays + 1);
    EXPECT_EQ(Main()->volume, 1.0f);
    EXPECT_EQ(VoiceOf(Main()).volume, 1.0f);
    Seconds(1);
    EXPECT_EQ(VoiceOf(Main()).plays, plays + 1) << "and it plays on";
}

TEST_F(AudioMasterFadeTest, TwoRequestsRunTwoFadesSideBySide) {
    AudioMaster::instance()->StopMusic();
    AudioMaster::instance()->StopMusic();
    for (int frame = 1; frame <= 13; ++frame) {
        engine->RunFrame(0.02f);
        ASSERT_FLOAT_EQ(Main()->volume, After(2 * frame)) << "after frame " << frame;
    }
    EXPECT_EQ(Main()->volume, 0.0f);
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    EXPECT_TRUE(Main()->IsPlaying());
}

// The load starts the level's clip at volume 1 and the fade, which belongs to the
// long-lived manager, carries on lowering it: 25 steps from there to silence.
TEST_F(AudioMasterFadeTest, SceneLoadDuringAFadeRestartsAtFullVolumeAndTheFadeGoesOn) {
    AudioMaster::instance()->StopMusic();
    for (int i = 0; i < 10; ++i) engine->RunFrame(0.02f);
    ASSERT_FLOAT_EQ(Main()->volume, After(10));

    engine->LoadScene("1");
    engine->RunFrame(0.02f);  // the switch (volume 1), then this frame's step
    ASSERT_EQ(engine->ActiveSceneName(), "1");
    EXPECT_NE(ClipPath(Main()), "sounds/menu.wav");
    EXPECT_FLOAT_EQ(Main()->volume, After(1));
    EXPECT_FLOAT_EQ(VoiceOf(Main()).volume, After(1)) << "the new clip was heard from the step's volume";
    for (int step = 2; step <= 25; ++step) {
        engine->RunFrame(0.02f);
        ASSERT_FLOAT_EQ(Main()->volume, After(step)) << "after step " << step;
    }
    EXPECT_EQ(Main()->volume, 0.0f);
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    EXPECT_TRUE(Main()->IsPlaying());
}

}  // namespace
}  // namespace audiomastertest
