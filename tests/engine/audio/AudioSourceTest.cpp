// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SoundFiles.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipResource.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/setup/DefaultServices.h"
#include "support/TempDir.h"

namespace {

using engine::AudioClipRef;
using engine::AudioSource;
using engine::HeadlessMixer;
using engine::Ref;

constexpr float kFrame = 1.0f / 30.0f;

// Does in its frame step what the game's sound requests do: "play it unless it is
// already playing", and notes what it saw and when it started the clip.
class Walker : public engine::Component {
public:
    Ref<AudioSource> source;
    std::vector<std::uint64_t> startFrames;
    void Update() override {
        if (source->IsPlaying()) return;
        source->Play();
        startFrames.push_back(engine::Engine::Current().GetTime().frameCount);
    }
};

// An engine whose audio goes to a headless mixer (or, with `withAudioSystem` false, to no
// mixer at all), with clips written into its content folder.
class Speakers {
public:
    explicit Speakers(bool withAudioSystem = true) {
        if (withAudioSystem) audio = std::make_unique<engine::AudioSystem>(engine, std::make_unique<HeadlessMixer>());
    }
    HeadlessMixer& Mixer() { return static_cast<HeadlessMixer&>(audio->GetMixer()); }
    // A clip of `frames` samples at 8 kHz.
    AudioClipRef Clip(const std::string& name, std::uint32_t frames) {
        dir.Write(name, audiotest::WavBytes({.rate = 8000, .frames = frames}));
        return engine::ContentLoader::Of(engine).Cache<engine::AudioClip>().Get(name);
    }
    Ref<AudioSource> Source(const AudioClipRef& clip, bool loop = false) {
        auto s = engine.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
    }
    const HeadlessMixer::VoiceState* Voice(const Ref<AudioSource>& s) { return Mixer().Find(s->GetVoice()); }

    testsupport::TempDir dir;
    engine::Engine engine{engine::DefaultServices(dir.Path())};
    std::unique_ptr<engine::AudioSystem> audio;
};

// The first frame after the start in which the source no longer plays; 0 if it plays on.
int FirstSilentFrame(Speakers& s, const Ref<AudioSource>& source, int limit) {
    for (int k = 1; k <= limit; ++k) {
        s.Frames(1);
        if (!source->IsPlaying()) return k;
    }
    return 0;
}

TEST(AudioSourceTest, PlaysForItsClipsLengthInGameTime) {
    struct Case {
        std::uint32_t samples;  // at 8 kHz
        bool loop;
        int firstSilentFrame;   // at 30 frames a second
    };
    const std::vector<Case> cases = {
        {4000, false, 15},  // 0.5 s: frame 15 is at exactly t + 0.5
        {800, false, 3},    // 0.1 s
        {4080, false, 16},  // 0.51 s: ends between frames 15 and 16
        {100, false, 1},    // shorter than a frame
        {800, true, 0},     // loops on
    };
    for (bool withAudioSystem : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.samples << " samples, loop " << c.loop << ", audio system "
                                              << withAudioSystem);
            Speakers s(withAudioSystem);
            s.Frames(1);
            auto source = s.Source(s.Clip("sounds/clip.wav", c.samples), c.loop);
            source->Play();
            EXPECT_TRUE(source->IsPlaying());
            EXPECT_EQ(FirstSilentFrame(s, source, 300), c.firstSilentFrame);
            if (withAudioSystem) {
                EXPECT_EQ(s.Mixer().IsPlaying(source->GetVoice(), s.engine.GetTime().time), c.loop);
            }
        }
    }
}

TEST(AudioSourceTest, PlayingUnlessAlreadyPlayingRunsBackToBack) {
    Speakers s;
    auto walker = s.engine.CreateObject("Player")->AddComponent<Walker>();
    walker->source = s.Source(s.Clip("sounds/move.wav", 4000));  // 0.5 s
    s.Frames(46);
    EXPECT_EQ(walker->startFrames, (std::vector<std::uint64_t>{1, 16, 31, 46}));
    EXPECT_EQ(s.Mixer().TotalPlays(), 4u);
    EXPECT_EQ(s.Voice(walker->source)->plays, 4u);
}

TEST(AudioSourceTest, PlayRestartsAndStopEnds) {
    Speakers s;
    auto source = s.Source(s.Clip("sounds/click.wav", 4000));  // 0.5 s
    source->Play();
    s.Frames(10);
    EXPECT_NEAR(source->PlaybackTime(), 10 * kFrame, 1e-6);

    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0);
    EXPECT_EQ(FirstSilentFrame(s, source, 100), 15) << "measured from the restart";
    EXPECT_EQ(s.Voice(source)->plays, 2u);

    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "at once, before the mixer has heard of it";
    s.Frames(2);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->PlaybackTime(), 0);
    s.Frames(1);
    EXPECT_FALSE(s.Voice(source)->playing);

    // Stop and Play in one frame is one restart (a click that interrupts itself).
    source->Stop();
    source->Play();
    s.Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(s.Voice(source)->plays, 4u);
}

TEST(AudioSourceTest, ClipAndLoopHoldUntilTheNextPlay) {
    Speakers s;
    auto source = s.Source(s.Clip("sounds/short.wav", 800), /*loop=*/true);
    source->Play();
    s.Frames(30);
    EXPECT_NEAR(source->PlaybackTime(), 0, 1e-6) << "ten laps of 0.1 s";
    source->loop = false;
    source->clip = s.Clip("sounds/long.wav", 80000);
    s.Frames(30);
    EXPECT_TRUE(source->IsPlaying()) << "still the looping short clip";
    source->Play();
    EXPECT_EQ(FirstSilentFrame(s, source, 400), 300);
    EXPECT_EQ(s.Voice(source)->clip->path, "sounds/long.wav");

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "no clip: nothing to play";
}

// A fade lowers the volume step by step; the mixer follows at every audio step and the
// source plays on at volume 0 until its clip ends.
TEST(AudioSourceTest, VolumeFollowsEveryFrameAndSilenceStillPlays) {
    Speakers s;
    auto source = s.Source(s.Clip("sounds/music.wav", 16000));  // 2 s
    source->volume = 1.5f;
    source->Play();
    s.Frames(1);
    EXPECT_EQ(s.Voice(source)->volume, 1.0f);
    for (float v : {0.96f, 0.5f, 0.0f}) {
        source->volume = v;
        s.Frames(1);
        EXPECT_EQ(s.Voice(source)->volume, v);
    }
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(FirstSilentFrame(s, source, 100), 56) << "60 frames after the start";
}

TEST(AudioSourceTest, SourcesThatGoAwayFallSilent) {
    Speakers s;
    auto clip = s.Clip("sounds/music.wav", 80000);  // 10 s
    auto destroyed = s.Source(clip);
    auto removed = s.Source(clip);
    auto hidden = s.Source(clip);
    auto disabled = s.Source(clip);
    for (auto* src : {&destroyed, &removed, &hidden, &disabled}) (*src)->Play();
    s.Frames(1);
    EXPECT_EQ(s.Mixer().VoiceCount(), 4u);
    const auto destroyedVoice = destroyed->GetVoice();
    const auto removedVoice = removed->GetVoice();

    s.engine.Destroy(destroyed->Object());
    s.engine.DestroyImmediate(*removed);
    EXPECT_EQ(s.Mixer().Find(removedVoice), nullptr) << "a component destroyed at once stops at once";
    hidden->Object().SetActive(false);
    disabled->enabled = false;
    s.Frames(1);

    EXPECT_EQ(s.Mixer().Find(destroyedVoice), nullptr) << "its voice was given back, which stops it";
    EXPECT_FALSE(destroyed->IsPlaying());
    EXPECT_FALSE(removed->IsPlaying());
    EXPECT_EQ(s.audio->SourceCount(), 2u);
    for (auto* src : {&hidden, &disabled}) {
        EXPECT_FALSE((*src)->IsPlaying());
        EXPECT_FALSE(s.Voice(*src)->playing);
        (*src)->Play();
        EXPECT_FALSE((*src)->IsPlaying()) << "an inactive or disabled source does not start";
    }
}

TEST(AudioSourceTest, PausedEngineHoldsTheClipWhereItIs) {
    Speakers s;
    auto source = s.Source(s.Clip("sounds/jump.wav", 4000));  // 0.5 s
    source->Play();
    s.Frames(5);
    s.engine.SetPaused(true);
    s.Frames(100);
    EXPECT_TRUE(s.Mixer().Paused());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 5 * kFrame, 1e-6);
    s.engine.SetPaused(false);
    EXPECT_EQ(FirstSilentFrame(s, source, 100), 10);
    EXPECT_FALSE(s.Mixer().Paused());
}

TEST(AudioSourceTest, OutlivesItsAudioSystem) {
    Speakers s;
    auto source = s.Source(s.Clip("sounds/music.wav", 8000));  // 1 s
    source->Play();
    s.Frames(3);
    s.audio.reset();
    EXPECT_TRUE(source->IsPlaying()) << "kept by the clip's length from here on";
    EXPECT_EQ(FirstSilentFrame(s, source, 100), 27);
    source->Play();
    s.engine.Destroy(source->Object());
    s.Frames(1);  // destruction with no system left must not reach for one
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
