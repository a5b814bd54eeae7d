// SPDX-License-Identifier: MIT
// The manager's life across scenes and the music it chooses.
#include "AudioMasterFixture.h"

namespace audiomastertest {
namespace {

class AudioMasterMusicTest : public AudioMasterFixture {};

TEST_F(AudioMasterMusicTest, FirstManagerRegistersStaysAcrossLoadsAndPlaysTheMenuClip) {
    WriteStandardScenes();
    engine->LoadSceneNow("Menu");

    ASSERT_TRUE(AudioMaster::instance());
    const auto& kept = engine->PersistentObjects();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().get(), &AudioMaster::instance()->Object());
    EXPECT_EQ(ClipPath(Main()), "sounds/menu.wav");
    EXPECT_EQ(Main()->volume, 1.0f);
    EXPECT_FALSE(Main()->loop) << "a main source the manager makes itself does not loop";
    EXPECT_TRUE(Main()->IsPlaying());
    EXPECT_EQ(Sources().size(), 1u) << "effect sources wait for their first use";

    const AudioMaster* registered = AudioMaster::instance().Get();
    Load("1");
    Load("Menu");
    EXPECT_EQ(AudioMaster::instance().Get(), registered);
    EXPECT_TRUE(AudioMaster::instance());
}

// The copy brings its own source and clips, so any sound it made would show in the mixer.
TEST_F(AudioMasterMusicTest, LaterCopyDestroysItselfSilentlyAndLeavesTheRegisteredManagerInCharge) {
    const std::string copy = ManagerJson(R"("menuClip": "sounds/copy.wav", "clips": ["sounds/copy.wav"])",
                                         R"({ "type": "AudioSource", "clip": "sounds/copy.wav" })", "Copy");
    WriteSceneOf("Menu", {ManagerJson(), CanvasJson("Play"), copy});
    WriteSceneOf("1", {copy, CanvasJson("Restart")});
    engine->LoadSceneNow("Menu");
    const AudioMaster* registered = AudioMaster::instance().Get();
    Frames(3);

    Load("1");
    EXPECT_EQ(Find("Copy"), nullptr) << "the copy's object is gone at once";
    EXPECT_EQ(LiveManagers(), 1u);
    EXPECT_EQ(AudioMaster::instance().Get(), registered);
    EXPECT_NE(ClipPath(Main()), "sounds/copy.wav");
    EXPECT_EQ(ListenersOf("Restart"), 1u) << "only the registered manager adds clicks";
    for (engine::Mixer::Voice v = 1; v < 64; ++v) {
        if (const auto* voice = Mixer().Find(v); voice && voice->clip) {
            EXPECT_NE(voice->clip->path, "sounds/copy.wav");
        }
    }

    // Loading the menu again makes the usual copy; the registered manager still hears the load.
    Main()->volume = 0.25f;
    Load("Menu");
    EXPECT_EQ(LiveManagers(), 1u);
    EXPECT_EQ(AudioMaster::instance().Get(), registered);
    EXPECT_EQ(ClipPath(Main()), "sounds/menu.wav");
    EXPECT_EQ(Main()->volume, 1.0f);
    EXPECT_DOUBLE_EQ(VoiceOf(Main()).startTime, engine->GetTime().time);
    EXPECT_EQ(ListenersOf("Play"), 1u);
}

// The draws follow the engine's seeded generator: one draw per level load, none for the menu.
TEST_F(AudioMasterMusicTest, EveryLoadRestartsTheMusicMenuClipInMenuRandomClipElsewhere) {
    WriteStandardScenes();
    engine->LoadSceneNow("Menu");
    Frames(2);
    engine::Random mirror(kSeed);

    for (const std::string scene : {"1", "2", "1", "1", "Menu", "Menu", "2"}) {
        SCOPED_TRACE("load of " + scene);
        ASSERT_TRUE(Main()->IsPlaying()) << "each load below comes while a clip plays";
        Main()->volume = 0.3f;
        const auto playsBefore = VoiceOf(Main()).plays;
        Load(scene);
        const std::string expected = scene == "Menu" ? "sounds/menu.wav" : kBackground[mirror.Range(0, 3)];
        EXPECT_EQ(ClipPath(Main()), expected);
        EXPECT_EQ(Main()->volume, 1.0f);
        EXPECT_EQ(VoiceOf(Main()).plays, playsBefore + 1) << "started again, even when it was the same clip";
        EXPECT_DOUBLE_EQ(VoiceOf(Main()).startTime, engine->GetTime().time) << "from the clip's beginning";
        Frames(3);
    }
}

// A menu clip that does not loop is followed by background clips, each drawn when the last
// one has ended (the same clip may come again).
TEST_F(AudioMasterMusicTest, FrameCheckStartsARandomClipWhenTheCurrentOneEnds) {
    WriteSceneOf("Menu", {ManagerJson(R"("menuClip": "sounds/short.wav")")});
    engine::Random mirror(kSeed);
    engine->LoadSceneNow("Menu");
    Seconds(kShortLength - 0.1);
    EXPECT_EQ(ClipPath(Main()), "sounds/short.wav");

    Seconds(0.2);
    EXPECT_EQ(ClipPath(Main()), kBackground[mirror.Range(0, 3)]);
    EXPECT_TRUE(Main()->IsPlaying());
    Seconds(kBackgroundLength);
    EXPECT_EQ(ClipPath(Main()), kBackground[mirror.Range(0, 3)]);
    EXPECT_TRUE(Main()->IsPlaying());
    EXPECT_EQ(Sources().size(), 1u);
}

// The main source's playback settings come from a source placed on the manager's object:
// looping there keeps the menu on its clip. Its volume is still set to 1.
TEST_F(AudioMasterMusicTest, PlacedLoopingSourceKeepsTheMenuOnItsClip) {
    WriteSceneOf("Menu", {ManagerJson(R"("menuClip": "sounds/short.wav")",
                                      R"({ "type": "AudioSource", "loop": true, "volume": 0.5 })")});
    engine->LoadSceneNow("Menu");
    EXPECT_EQ(Sources().size(), 1u) << "the placed source is the main one";
    EXPECT_TRUE(Main()->loop);
    EXPECT_EQ(Main()->volume, 1.0f);
    Seconds(3 * kShortLength);
    EXPECT_EQ(ClipPath(Main()), "sounds/short.wav");
    EXPECT_EQ(VoiceOf(Main()).plays, 1u) << "one start, looping since";
}

// An empty list of background clips leaves the music as it is instead of drawing from nothing.
TEST_F(AudioMasterMusicTest, NoBackgroundClipsLeavesTheMenuClipToRunOut) {
    WriteStandardScenes(R"("menuClip": "sounds/short.wav", "clips": [])");
    engine->LoadSceneNow("Menu");
    Load("1");
    EXPECT_EQ(ClipPath(Main()), "sounds/short.wav");
    EXPECT_TRUE(Main()->IsPlaying());
    Seconds(kShortLength + 0.5);
    EXPECT_FALSE(Main()->IsPlaying());
    EXPECT_EQ(ListenersOf("Restart"), 1u) << "the load was still handled";
}

// Its own destruction takes the manager off the scene-loaded notification; a new manager
// in the next menu takes over.
TEST_F(AudioMasterMusicTest, DestroyedManagerStopsHearingLoadsAndANewOneRegisters) {
    WriteStandardScenes();
    engine->LoadSceneNow("Menu");
    const Ref<AudioMaster> old = AudioMaster::instance();
    engine->DestroyImmediate(old->Object());
    EXPECT_FALSE(AudioMaster::instance());

    Load("Menu");
    ASSERT_TRUE(AudioMaster::instance());
    EXPECT_NE(AudioMaster::instance().Get(), old.Get());
    EXPECT_EQ(ListenersOf("Play"), 2u) << "the new manager's creation and its notification, nothing from the old";
    EXPECT_EQ(LiveManagers(), 1u);
}

}  // namespace
}  // namespace audiomastertest
