// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ClipResource.h"
#include "engine/audio/SoundFiles.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/services/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using engine::SdlMixer;
using namespace std::chrono_literals;

class SdlMixerTest : public ::testing::Test {
protected:
    engine::AudioClipRef Clip(const std::string& name, std::uint32_t samples) {
        dir.Write(name, audiotest::WavBytes({.rate = 8000, .frames = samples}));
        return clips.Get(name);
    }
    SdlMixer::Warn Collect() {
        return [this](const std::string& line) { warnings.push_back(line); };
    }
    // Real time: the dummy driver plays in real time, in steps of about 46 ms.
    static bool PlaysWithin(const SdlMixer& m, engine::Mixer::Voice v, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (!m.IsPlaying(v, 0)) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    testsupport::TempDir dir;
    engine::ResourceCache<engine::AudioClip> clips{dir.Path()};
    engine::testing_support::ScopedEnv env;
    std::vector<std::string> warnings;
};

TEST_F(SdlMixerTest, PlaysOnChannelsOfTheDummyDriver) {
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixer mixer(Collect());
    ASSERT_TRUE(mixer.Audible()) << (warnings.empty() ? "" : warnings[0]);
    EXPECT_EQ(mixer.Name(), "SDL_mixer (dummy)");
    EXPECT_TRUE(warnings.empty());

    auto blip = Clip("sounds/blip.wav", 800);  // 0.1 s
    const auto v = mixer.AcquireVoice();
    mixer.Play(v, blip, 1, false, 0);
    EXPECT_TRUE(mixer.IsPlaying(v, 0));
    EXPECT_FALSE(PlaysWithin(mixer, v, 2s)) << "the channel's end is heard through the finished callback";

    mixer.Play(v, blip, 1, /*loop=*/true, 0);
    EXPECT_TRUE(PlaysWithin(mixer, v, 300ms));
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v, 0));

    // Paused channels hold: a clip paused at its start outlasts its length.
    mixer.SetPaused(true);
    mixer.Play(v, blip, 1, false, 0);
    EXPECT_TRUE(PlaysWithin(mixer, v, 300ms));
    mixer.SetPaused(false);
    EXPECT_FALSE(PlaysWithin(mixer, v, 2s));

    // More voices than the channels SDL_mixer starts with.
    std::vector<engine::Mixer::Voice> voices;
    for (int i = 0; i < 20; ++i) voices.push_back(mixer.AcquireVoice());
    EXPECT_GE(mixer.AllocatedChannels(), 21);
    mixer.Play(voices.back(), blip, 0.5f, true, 0);
    EXPECT_TRUE(mixer.IsPlaying(voices.back(), 0));
    mixer.ReleaseVoice(voices.back());
    EXPECT_FALSE(mixer.IsPlaying(voices.back(), 0));
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// What the device gets: SDL's disk driver writes it to a file. Eight voices of a tone at
// 90 % of full scale add up to more than seven times full scale; out comes the limited mix,
// at -1 dBFS and no higher, not cut off at full scale.
TEST_F(SdlMixerTest, TheDeviceGetsTheMixLimitedToMinusOneDb) {
    const auto out = dir.Path() / "device.raw";
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", out.string());
    std::string tone;
    for (int i = 0; i < 22050; ++i) {
        const std::int16_t v = std::int16_t((i / 50) % 2 ? 29490 : -29490);  // a 441 Hz square
        tone.append(reinterpret_cast<const char*>(&v), 2);
    }
    std::string wav = audiotest::WavBytes({.rate = 44100, .frames = 22050});
    wav.replace(wav.size() - tone.size(), tone.size(), tone);
    dir.Write("sounds/loud.wav", wav);
    {
        SdlMixer mixer(Collect());
        ASSERT_TRUE(mixer.Audible()) << (warnings.empty() ? "" : warnings[0]);
        for (int i = 0; i < 8; ++i) mixer.Play(mixer.AcquireVoice(), clips.Get("sounds/loud.wav"), 1, false, 0);
        std::this_thread::sleep_for(700ms);
    }
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 44100u / 2) << "the device was given floats, stereo, 44.1 kHz";
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(20 * std::log10(peak), -1.0);
    EXPECT_GT(20 * std::log10(peak), -1.1) << "turned down to the ceiling, not below it";
}

// While nothing plays, or the game is paused, the device is paused and nothing is mixed;
// a clip started then is heard from its very first sample (the disk driver's file holds
// what the device got, silence included).
TEST_F(SdlMixerTest, TheDeviceRestsWhileSilentAndAClipStartsItWithItsFirstSample) {
    const auto out = dir.Path() / "device.raw";
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", out.string());
    std::string ramp;
    std::vector<float> expected;
    for (int i = 0; i < 4410; ++i) {  // 0.1 s, no sample silent, well under the ceiling
        const std::int16_t v = std::int16_t((i % 3000 + 1) * 8);
        ramp.append(reinterpret_cast<const char*>(&v), 2);
        expected.push_back(float(v) / 32768.0f);
    }
    std::string wav = audiotest::WavBytes({.rate = 44100, .frames = 4410});
    wav.replace(wav.size() - ramp.size(), ramp.size(), ramp);
    dir.Write("sounds/ramp.wav", wav);

    // Steps the game's audio for `time`: the mixes the audio thread made in its last `tail`
    // (one every 46 ms while the device runs).
    auto mixesIn = [](SdlMixer& m, std::chrono::milliseconds time, std::chrono::milliseconds tail) {
        const auto start = std::chrono::steady_clock::now();
        long long before = -1;
        while (std::chrono::steady_clock::now() < start + time) {
            if (before < 0 && std::chrono::steady_clock::now() >= start + time - tail) before = m.MixesDone();
            m.BeginStep(0);
            std::this_thread::sleep_for(10ms);
        }
        return m.MixesDone() - before;
    };
    {
        SdlMixer mixer(Collect());
        ASSERT_TRUE(mixer.Audible()) << (warnings.empty() ? "" : warnings[0]);
        const auto v = mixer.AcquireVoice();
        EXPECT_EQ(mixesIn(mixer, 500ms, 250ms), 0) << "nothing plays: the device rests";

        mixer.Play(v, clips.Get("sounds/ramp.wav"), 1, false, 0);
        EXPECT_GE(mixesIn(mixer, 150ms, 150ms), 2) << "a clip starts the device";
        EXPECT_EQ(mixesIn(mixer, 700ms, 250ms), 0) << "at rest again once the clip is over";
        EXPECT_FALSE(mixer.IsPlaying(v, 0));

        mixer.Play(v, clips.Get("sounds/ramp.wav"), 1, /*loop=*/true, 0);
        mixer.SetPaused(true);
        EXPECT_EQ(mixesIn(mixer, 500ms, 250ms), 0) << "the game paused: the device too";
        mixer.SetPaused(false);
        EXPECT_GE(mixesIn(mixer, 150ms, 150ms), 2);
        mixer.Stop(v);
    }
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    const auto first = std::find_if(samples.begin(), samples.end(), [](float s) { return s != 0; });
    ASSERT_NE(first, samples.end()) << "the clip was heard";
    const size_t at = size_t(first - samples.begin());
    ASSERT_EQ(at % 2, 0u) << "stereo frames, the clip on both sides";
    ASSERT_GE(samples.size(), at + 2 * expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(samples[at + 2 * i], expected[i]) << "frame " << i << " of the clip";
        ASSERT_EQ(samples[at + 2 * i + 1], expected[i]) << "frame " << i << " of the clip";
    }
}

// Nothing opens while the game starts; the first voice opens the device and its first
// sound is heard.
TEST_F(SdlMixerTest, TheDeviceOpensAtTheFirstVoiceAndItsFirstSoundPlays) {
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixer mixer(Collect());
    mixer.SetPaused(false);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const auto v = mixer.AcquireVoice();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    mixer.Play(v, Clip("sounds/blip.wav", 800), 1, false, 0);
    EXPECT_TRUE(mixer.IsPlaying(v, 0));
    EXPECT_FALSE(PlaysWithin(mixer, v, 2s)) << "played on the device to its end";
    EXPECT_TRUE(mixer.Audible());
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

TEST_F(SdlMixerTest, WithoutADeviceItWarnsOnceAndKeepsTimeByClipLength) {
    env.Set("SDL_AUDIODRIVER", "no-such-driver");
    SdlMixer mixer(Collect());
    EXPECT_FALSE(mixer.Audible());
    EXPECT_EQ(mixer.Name(), "silent");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("runs silent"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("SDL_AUDIODRIVER is \"no-such-driver\""), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);

    const auto v = mixer.AcquireVoice();
    mixer.Play(v, Clip("sounds/blip.wav", 800), 1, false, 2.0);
    EXPECT_TRUE(mixer.IsPlaying(v, 2.05));
    EXPECT_FALSE(mixer.IsPlaying(v, 2.1));
    EXPECT_EQ(warnings.size(), 1u);
}

// SDL_mixer is loaded only when the device is first asked for; without it the game is
// silent, not broken.
TEST_F(SdlMixerTest, WithoutTheMixerLibraryItWarnsOnceAndRunsSilent) {
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixer mixer(Collect(), "libSDL2_mixer-missing.so.0");
    const auto v = mixer.AcquireVoice();
    mixer.Play(v, Clip("sounds/blip.wav", 800), 1, false, 2.0);
    EXPECT_TRUE(mixer.IsPlaying(v, 2.05));
    EXPECT_FALSE(mixer.IsPlaying(v, 2.1));
    EXPECT_FALSE(mixer.Audible());
    EXPECT_EQ(mixer.Name(), "silent");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device is opened for a mixer that cannot play";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot load libSDL2_mixer-missing.so.0"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("runs silent"), std::string::npos) << warnings[0];
}

// On a machine without a sound card the default driver fails; libasound's own complaints
// must not bury the one line that says what happened.
TEST_F(SdlMixerTest, TheDefaultDriverWithoutASoundCardSaysSoInOneLine) {
    env.Set("SDL_AUDIODRIVER", std::nullopt);
    ::testing::internal::CaptureStderr();
    SdlMixer mixer(Collect());
    const bool audible = mixer.Audible();  // the device opens here
    const std::string noise = ::testing::internal::GetCapturedStderr();
    if (audible) GTEST_SKIP() << "this machine has a sound device (" << mixer.Name() << ")";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Set SDL_AUDIODRIVER"), std::string::npos) << warnings[0];
    EXPECT_EQ(noise, "");
}

TEST_F(SdlMixerTest, AClipThatWillNotDecodeIsSilentButKeepsItsLength) {
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixer mixer(Collect());
    ASSERT_TRUE(mixer.Audible());
    // Headers of a Vorbis stream with no audio in it: the length reads, the decoder refuses.
    dir.Write("sounds/hollow.ogg", audiotest::OggBytes(audiotest::VorbisIdentification(8000, 1), {8000}));
    auto hollow = clips.Get("sounds/hollow.ogg");
    const auto v = mixer.AcquireVoice();
    for (double start : {0.0, 5.0}) {
        mixer.Play(v, hollow, 1, false, start);
        EXPECT_TRUE(mixer.IsPlaying(v, start + 0.9));
        EXPECT_FALSE(mixer.IsPlaying(v, start + 1.0));
    }
    ASSERT_EQ(warnings.size(), 1u) << "reported once, not on every play";
    EXPECT_NE(warnings[0].find("cannot decode sounds/hollow.ogg"), std::string::npos) << warnings[0];
}

// Music is opened as it starts and streamed, never decoded whole; one stream at a time.
TEST_F(SdlMixerTest, LongClipsAreOpenedWhenTheyPlayAndStreamed) {
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixer mixer(Collect());
    ASSERT_TRUE(mixer.Audible());
    auto menu = Clip("sounds/menu.wav", 8000 * 6), level = Clip("sounds/level.wav", 8000 * 6);
    auto blip = Clip("sounds/blip.wav", 800);
    const auto music = mixer.AcquireVoice(), other = mixer.AcquireVoice(), effects = mixer.AcquireVoice();
    EXPECT_EQ(mixer.OpenedStreams(), 0) << "nothing is opened before it plays";

    mixer.Play(effects, blip, 1, false, 0);
    EXPECT_EQ(mixer.DecodedClips(), 1);
    mixer.Play(music, menu, 1, true, 0);
    EXPECT_EQ(mixer.OpenedStreams(), 1);
    EXPECT_EQ(mixer.DecodedClips(), 1) << "music is not decoded into memory";
    EXPECT_TRUE(PlaysWithin(mixer, music, 300ms));
    mixer.SetVolume(music, 0.2f);
    mixer.Stop(music);
    EXPECT_FALSE(mixer.IsPlaying(music, 0));

    // A second long clip takes the stream; the first keeps its state by clip length.
    mixer.Play(music, menu, 1, false, 0);
    mixer.Play(other, level, 1, false, 0);
    EXPECT_EQ(mixer.OpenedStreams(), 3);
    EXPECT_TRUE(mixer.IsPlaying(other, 0));
    EXPECT_TRUE(mixer.IsPlaying(music, 5.9));
    EXPECT_FALSE(mixer.IsPlaying(music, 6.0));
    mixer.ReleaseVoice(other);
    EXPECT_FALSE(mixer.IsPlaying(other, 0));
    EXPECT_TRUE(warnings.empty()) << warnings[0];
}

}  // namespace
