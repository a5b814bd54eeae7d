// SPDX-License-Identifier: MIT
// What the game sounds like, from the headless mixer's timeline rendered with the real clips
// (tests/support/MixRecording.h): the music through level loads and the end card, and the
// loudest effects over it.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "support/MixRecording.h"
#include "support/TempDir.h"

namespace {

using realcontent::kFrame;

// The fade the audio manager runs when the character dies, and a frame of slack: the fade's
// steps and the next clip fall on frame boundaries.
constexpr double kFade = 0.5;
constexpr double kSlack = kFrame;

class MusicMixTest : public ::testing::Test {
protected:
    void Start(std::vector<engine::ReplayEvent> events) {
        e = realcontent::MakeEngine(user.Path(), std::move(events));
        Mixer().KeepTimeline(true);
    }
    engine::HeadlessMixer& Mixer() {
        return static_cast<engine::HeadlessMixer&>(e->FindSystem<engine::AudioSystem>()->GetMixer());
    }
    void Frame() { e->RunFrame(kFrame); }
    double Now() const { return e->GetTime().time; }
    void RunUntil(double t) {
        while (Now() < t) Frame();
    }
    static bool Won() {
        const auto& gm = game::GameMaster::instance();
        return gm && gm->state == game::GameStates::WIN;
    }

    testsupport::TempDir user;
    std::unique_ptr<engine::Engine> e;
};

// From the menu into level 1, its win, and level 2: the music never stops for longer than
// the fade at the character's death.
TEST_F(MusicMixTest, LevelLoadsLeaveNoSilenceLongerThanTheFade) {
    Start(realcontent::Script("1.5 hold Right\n", "walk"));
    e->LoadSceneNow("Menu");
    RunUntil(1);
    game::LevelMaster::LoadLevel(1);
    while (!Won() && Now() < 10) Frame();
    ASSERT_TRUE(Won());
    const double wonAt = Now();
    while (e->ActiveSceneName() != "2" && Now() < wonAt + 5) Frame();
    ASSERT_EQ(e->ActiveSceneName(), "2");
    RunUntil(Now() + 1);

    const testsupport::MixRecording mix(Mixer(), Now());
    // The clips' own rests are shorter (up to about 0.18 s).
    EXPECT_LE(mix.LongestSilence(0, Now()), kFade + kSlack);
}

// The last level stays on its end card: music plays under it.
TEST_F(MusicMixTest, TheLastLevelsEndCardHasMusic) {
    Start(engine::LoadReplayFile((realcontent::kContent / "replays" / "22.replay").string()));
    game::LevelMaster::LoadLevel(22);
    while (!Won() && Now() < 30) Frame();
    ASSERT_TRUE(Won());
    const double wonAt = Now();
    RunUntil(wonAt + 15);
    const testsupport::MixRecording mix(Mixer(), Now());
    EXPECT_LE(mix.LongestSilence(wonAt, Now()), kFade + kSlack);
}

// Every effect at once, again and again, over the music at full volume: the mix goes over
// -1 dBFS as it is summed, and the limiter brings it back under.
TEST_F(MusicMixTest, TheLoudestEffectsOverTheMusicPeakAtOrBelowMinusOneDb) {
    Start({});
    e->LoadSceneNow("1");
    Frame();
    const auto audio = game::AudioMaster::instance();
    ASSERT_TRUE(audio);
    for (int burst = 0; burst < 6; ++burst) {
        audio->PlaySplat();
        audio->PlayMario();
        audio->PlayShoot();
        audio->PlayJump();
        audio->PlayButtonSwitch();
        audio->PlayPlatform();
        audio->PlayBreath();
        audio->PlayMove();
        audio->PlayClick();
        RunUntil(Now() + 0.7);
    }
    const testsupport::MixRecording summed(Mixer(), Now(), false);
    ASSERT_GT(summed.PeakDb(), -1.0) << "loud enough to need the limiter";
    const testsupport::MixRecording mix(Mixer(), Now());
    EXPECT_LE(mix.PeakDb(), -1.0);
    std::cout << "peak as summed " << summed.PeakDb() << " dBFS, as heard " << mix.PeakDb() << " dBFS\n";
}

}  // namespace
