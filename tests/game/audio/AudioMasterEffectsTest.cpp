// SPDX-License-Identifier: MIT
// The nine sound effects, each on its own source made on first use.
#include <fstream>
#include <sstream>

#include "AudioMasterFixture.h"

namespace audiomastertest {
namespace {

// Checks how the AudioMaster turns play requests into sounds. Every test starts in the loaded Menu
// scene with its music present, asks for effects through the singleton and then steps the engine
// frame by frame. The source on the object tells which clip is set up, while its voice tells how
// often and when it really started. Most effects ignore a request while they are playing, but the
// click starts over.
class AudioMasterEffectsTest : public AudioMasterFixture {
protected:
    void SetUp() override {
        WriteStandardScenes();
        engine->LoadSceneNow("Menu");
        Frames(1);
    }
    // Finds an effect by its clip, passing over the music source. An empty result means that no
    // source has been made for it yet, which the test of first use relies on.
    Ref<AudioSource> SourceOf(const std::string& clipPath) const {
        for (const auto& s : Sources())
            if (s->clip && s->clip->path == clipPath && s != Main()) return s;
        return {};
    }
};

struct Effect {
    const char* name;
    // A pointer to the member function, so one loop can run the same checks on every effect.
    void (AudioMaster::*play)();
    const char* clip;
    float volume;
};
// PlayClick is left out because it restarts while playing, which the checks of this table forbid.
// It has its own test.
const Effect kStacking[] = {
    {"PlayMove", &AudioMaster::PlayMove, "sounds/move.wav", 1.0f},
    {"PlayBreath", &AudioMaster::PlayBreath, "sounds/breath.wav", 1.0f},
    {"PlayMario", &AudioMaster::PlayMario, "sounds/mario.wav", 1.0f},
    {"PlayShoot", &AudioMaster::PlayShoot, "sounds/shoot.wav", 1.0f},
    {"PlayButtonSwitch", &AudioMaster::PlayButtonSwitch, "sounds/button.wav", 1.0f},
    {"PlayJump", &AudioMaster::PlayJump, "sounds/jump.wav", 0.7f},
    {"PlayPlatform", &AudioMaster::PlayPlatform, "sounds/platform.wav", 0.6f},
    {"PlaySplat", &AudioMaster::PlaySplat, "sounds/splat.wav", 1.0f},
};

// A request while the effect plays does nothing; one after it has ended plays it again.
TEST_F(AudioMasterEffectsTest, EachEffectGetsOneSourceOfItsOwnAndNeverStacks) {
    AudioMaster& audio = *AudioMaster::instance();
    size_t sources = Sources().size();
    for (const Effect& e : kStacking) {
        SCOPED_TRACE(e.name);
        ASSERT_FALSE(SourceOf(e.clip)) << "made on first use only";
        (audio.*e.play)();
        const Ref<AudioSource> s = SourceOf(e.clip);
        ASSERT_TRUE(s);
        // The increment happens inside the check, which evaluates its arguments once. From here on
        // the count includes this effect's source, so the later comparison shows that no second
        // one was made.
        EXPECT_EQ(Sources().size(), ++sources);
        EXPECT_EQ(&s->Object(), &audio.Object());
        EXPECT_EQ(s->volume, e.volume);
        EXPECT_FALSE(s->loop);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_TRUE(s->IsPlaying());
        // Time has to pass before the second request, otherwise a restart would have the same
        // start time and go unnoticed.
        Frames(2);
        const double started = VoiceOf(s).startTime;

        (audio.*e.play)();
        Frames(1);
        EXPECT_EQ(VoiceOf(s).plays, 1u) << "not restarted while playing";
        EXPECT_DOUBLE_EQ(VoiceOf(s).startTime, started);

        // Some frames of the effect have already passed, so a further full length is certain to go
        // beyond its end.
        Seconds(kEffectLength);
        ASSERT_FALSE(s->IsPlaying());
        (audio.*e.play)();
        Frames(1);
        EXPECT_EQ(VoiceOf(s).plays, 2u) << "played again once it had ended";
        EXPECT_EQ(Sources().size(), sources) << "the same source, reused";
        EXPECT_EQ(ClipPath(Main()), "sounds/menu.wav") << "the music is untouched";
    }
}

TEST_F(AudioMasterEffectsTest, PlayClickTwiceWithinOneClickRestartsTheOneClick) {
    AudioMaster& audio = *AudioMaster::instance();
    audio.PlayClick();
    Frames(2);
    const Ref<AudioSource> click = SourceOf("sounds/click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->volume, 1.0f);
    ASSERT_TRUE(click->IsPlaying());
    const size_t sources = Sources().size();

    audio.PlayClick();
    Frames(1);
    EXPECT_EQ(VoiceOf(click).plays, 2u);
    // The request came just before the last frame step, so the start lies one frame back. Had it
    // been ignored, the start would lie three frames back.
    EXPECT_DOUBLE_EQ(VoiceOf(click).startTime, engine->GetTime().time - kFrame) << "from the second request";
    EXPECT_EQ(Sources().size(), sources) << "one source, so never two clicks at once";
}

// Requested every frame of a walk, the steps follow each other: a new one starts in the
// first frame after the last has ended, never over it.
TEST_F(AudioMasterEffectsTest, PlayMoveEveryFramePlaysBackToBackWithoutOverlap) {
    AudioMaster& audio = *AudioMaster::instance();
    std::vector<double> starts;
    for (int frame = 0; frame < 60; ++frame) {
        audio.PlayMove();
        const Ref<AudioSource> move = SourceOf("sounds/move.wav");
        ASSERT_TRUE(move->IsPlaying()) << "frame " << frame;
        // A playback time of zero, read before the frame advances, marks a sound that began in
        // this pass.
        if (starts.empty() || move->PlaybackTime() == 0) starts.push_back(engine->GetTime().time);
        Frames(1);
    }
    // Guarantees at least two gaps to compare, so the loop below cannot pass by having nothing to
    // check.
    ASSERT_GE(starts.size(), 3u);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Time from the end of one step to the start of the next. If a clip lasted 2.5 frames, the
        // next would start on frame 3, a gap of half a frame.
        const double gap = starts[i] - (starts[i - 1] + kEffectLength);
        // The small negative limit allows for rounding in the sums of frame times.
        EXPECT_GE(gap, -1e-9) << "start " << i << " overlaps the one before";
        EXPECT_LT(gap, kFrame) << "start " << i << " leaves a silent frame";
    }
    // Agrees only if the loop saw every start, so no restart escaped the gap checks.
    EXPECT_EQ(VoiceOf(SourceOf("sounds/move.wav")).plays, starts.size());
}

TEST_F(AudioMasterEffectsTest, EveryPrizeRequestIsLoggedAlsoWhenTheSoundIsAlreadyPlaying) {
    const auto logFile = dir.Path() / "log.txt";
    // Set before the first request, so that both lines go to this file.
    engine->GetLog().SetFile(logFile.string());
    AudioMaster::instance()->PlayMario();
    Frames(1);
    AudioMaster::instance()->PlayMario();
    Frames(1);

    // The engine is still running, so the lines must reach the file without waiting for shutdown.
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "PlayMario\nPlayMario\n");
    // Two lines in the log but one play: the logging comes regardless of whether the sound is
    // started.
    EXPECT_EQ(VoiceOf(SourceOf("sounds/mario.wav")).plays, 1u);
}

}  // namespace
}  // namespace audiomastertest
