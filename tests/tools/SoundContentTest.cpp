// SPDX-License-Identifier: MIT
// Checks the game's real sound sources (content-src/sounds) and the clips made from them
// (content/sounds): every clip renders, within its length, at its level, without clipping
// or clicks; the menu loop has no seam; and the committed files are up to date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Levels.h"
#include "ScoreParser.h"
#include "SoundBuilder.h"
#include "SourceText.h"
#include "WavWriter.h"

namespace {

using namespace synth;

const std::filesystem::path kSources = SYNTH_SOUND_SOURCES;
const std::filesystem::path kClips = SYNTH_SOUND_CLIPS;

struct EffectCase {
    const char* name;
    double maxSeconds;
};
// Short and snappy, except the splat and the breath, which may take a little longer.
const std::vector<EffectCase> kEffects = {
    {"click", 0.4},  {"move", 0.4},  {"jump", 0.4},  {"splat", 0.6},  {"button", 0.4},
    {"platform", 0.4}, {"prize", 0.4}, {"shoot", 0.4}, {"breath", 0.6},
};
const std::vector<std::string> kBackgrounds = {"bg1", "bg2", "bg3"};

std::filesystem::path SourceOf(const std::string& name) {
    const auto effect = kSources / "effects" / (name + ".patch");
    return std::filesystem::exists(effect) ? effect : kSources / "music" / (name + ".score");
}

// Each clip is rendered once for the whole run.
const Audio& Rendered(const std::string& name) {
    static std::map<std::string, Audio> cache;
    auto found = cache.find(name);
    if (found == cache.end()) found = cache.emplace(name, SoundBuilder::Build(SourceOf(name))).first;
    return found->second;
}

int MaxQuantised(const Audio& audio) {
    int most = 0;
    for (double s : audio.samples) most = std::max(most, std::abs(static_cast<int>(WavWriter::Quantise(s))));
    return most;
}

// How loud a clip gets: the loudest 50 ms of it.
double LoudestDb(const Audio& audio) {
    const auto window = static_cast<std::size_t>(0.05 * audio.rate);
    double loudest = 0;
    for (std::size_t at = 0; at + window <= audio.samples.size(); at += window / 4) {
        loudest = std::max(loudest, Levels::Rms({audio.samples.begin() + static_cast<std::ptrdiff_t>(at),
                                                 audio.samples.begin() + static_cast<std::ptrdiff_t>(at + window)}));
    }
    return Levels::ToDb(loudest);
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundContentTest, EffectsAreShortSoftEdgedAndPeakAtMinusSixDb) {
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.name);
        const Audio& audio = Rendered(c.name);
        EXPECT_EQ(audio.rate, 44100);
        EXPECT_LE(audio.Seconds(), c.maxSeconds);
        EXPECT_GT(audio.Seconds(), 0.02);
        EXPECT_NEAR(Levels::ToDb(Levels::Peak(audio.samples)), -6.0, 0.1);
        EXPECT_LT(MaxQuantised(audio), 32767);
        // Nothing clicks in or out: the first and last samples are silent, and the first
        // half millisecond stays under half the peak.
        EXPECT_EQ(WavWriter::Quantise(audio.samples.front()), 0);
        EXPECT_EQ(WavWriter::Quantise(audio.samples.back()), 0);
        const std::vector<double> opening(audio.samples.begin(), audio.samples.begin() + 22);
        EXPECT_LT(Levels::Peak(opening), 0.5 * Levels::Peak(audio.samples));
    }
}

TEST(SoundContentTest, MusicIsLongEnoughLevelAndNeverClips) {
    for (const std::string& name : {std::string("menu"), kBackgrounds[0], kBackgrounds[1], kBackgrounds[2]}) {
        SCOPED_TRACE(name);
        const Audio& audio = Rendered(name);
        EXPECT_EQ(audio.rate, 22050);
        EXPECT_EQ(audio.loop, name == "menu");
        if (name != "menu") {
            EXPECT_GE(audio.Seconds(), 30);
            EXPECT_LE(audio.Seconds(), 90);
        }
        EXPECT_LE(Levels::ToDb(Levels::Peak(audio.samples)), -9 + 0.01);
        EXPECT_NEAR(Levels::ToDb(Levels::Rms(audio.samples)), -24, 1);
        EXPECT_LT(MaxQuantised(audio), 32767);
    }
}

TEST(SoundContentTest, MusicSitsAboutSixDbUnderTheEffects) {
    std::vector<double> effects;
    for (const EffectCase& c : kEffects) effects.push_back(LoudestDb(Rendered(c.name)));
    std::sort(effects.begin(), effects.end());
    const double typicalEffect = effects[effects.size() / 2];
    for (const std::string& name : {std::string("menu"), kBackgrounds[0], kBackgrounds[1], kBackgrounds[2]}) {
        const double under = typicalEffect - Levels::ToDb(Levels::Rms(Rendered(name).samples));
        EXPECT_GT(under, 4) << name;
        EXPECT_LT(under, 10) << name;
    }
}

TEST(SoundContentTest, BackgroundClipsEndCleanly) {
    for (const std::string& name : kBackgrounds) {
        SCOPED_TRACE(name);
        const Audio& audio = Rendered(name);
        EXPECT_EQ(WavWriter::Quantise(audio.samples.back()), 0);
        const std::vector<double> last(audio.samples.end() - audio.rate / 10, audio.samples.end());
        EXPECT_LT(Levels::ToDb(Levels::Rms(last)), -50);
    }
}

TEST(SoundContentTest, TheMenuLoopHasNoSeam) {
    const Audio& menu = Rendered("menu");
    const auto& s = menu.samples;
    // The step from the last sample to the first is no bigger than the clip's ordinary
    // steps from one sample to the next...
    std::vector<double> steps;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) steps.push_back(std::abs(s[i + 1] - s[i]));
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
    // ...and neither end fades: the music is as full at the seam as anywhere.
    const auto tenth = static_cast<std::ptrdiff_t>(menu.rate / 10);
    const double whole = Levels::Rms(s);
    EXPECT_GT(Levels::Rms({s.begin(), s.begin() + tenth}), 0.3 * whole);
    EXPECT_GT(Levels::Rms({s.end() - tenth, s.end()}), 0.3 * whole);
}

TEST(SoundContentTest, EachClipHasItsOwnKeyAndTempo) {
    std::vector<std::pair<double, int>> seen;
    for (const std::string& name : {std::string("menu"), kBackgrounds[0], kBackgrounds[1], kBackgrounds[2]}) {
        const Score score = ScoreParser::Parse(SourceText::FromFile(SourceOf(name)));
        EXPECT_GE(score.tempo, 90) << name;
        EXPECT_LE(score.tempo, 130) << name;
        for (const auto& [tempo, key] : seen) {
            EXPECT_NE(tempo, score.tempo) << name;
            EXPECT_NE(key, score.key.Fifths()) << name;
        }
        seen.emplace_back(score.tempo, score.key.Fifths());
    }
}

TEST(SoundContentTest, RenderingIsDeterministic) {
    for (const char* name : {"splat", "breath", "menu"}) {
        EXPECT_EQ(WavWriter::Encode(SoundBuilder::Build(SourceOf(name))), WavWriter::Encode(Rendered(name))) << name;
    }
}

// The clips in content/sounds must be what the sources make now: run
// scripts/make-sounds.sh after changing a source.
TEST(SoundContentTest, CommittedClipsAreUpToDate) {
    for (const EffectCase& c : kEffects) {
        const auto file = kClips / (std::string(c.name) + ".wav");
        EXPECT_TRUE(ReadBytes(file) == WavWriter::Encode(Rendered(c.name))) << file << " is stale or missing";
    }
    // Music is committed as Ogg Vorbis, which is lossy: check its rate and exact length
    // (the granule position of the stream's last page).
    for (const std::string& name : {std::string("menu"), kBackgrounds[0], kBackgrounds[1], kBackgrounds[2]}) {
        const auto file = kClips / (name + ".ogg");
        const std::vector<unsigned char> bytes = ReadBytes(file);
        ASSERT_GT(bytes.size(), 64u) << file << " is missing";
        ASSERT_EQ(std::memcmp(bytes.data() + 29, "vorbis", 6), 0) << file;
        const std::uint32_t rate = bytes[40] | (bytes[41] << 8) | (bytes[42] << 16) | (static_cast<std::uint32_t>(bytes[43]) << 24);
        EXPECT_EQ(bytes[39], 1) << file << " is not mono";
        EXPECT_EQ(rate, 22050u) << file;
        // Walk the pages: 27 header bytes, a segment table, then the segments.
        std::uint64_t granule = 0;
        for (std::size_t at = 0; at + 27 <= bytes.size();) {
            ASSERT_EQ(std::memcmp(bytes.data() + at, "OggS", 4), 0) << file << ": broken page at " << at;
            const std::size_t segments = bytes[at + 26];
            std::size_t body = 0;
            for (std::size_t i = 0; i < segments; ++i) body += bytes[at + 27 + i];
            granule = 0;
            for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[at + 6 + static_cast<std::size_t>(i)];
            at += 27 + segments + body;
        }
        EXPECT_EQ(granule, Rendered(name).samples.size()) << file << " is stale";
    }
}

}  // namespace
