// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Adsr.h"
#include "EffectRenderer.h"
#include "Levels.h"
#include "Limiter.h"
#include "PatchParser.h"
#include "Pitch.h"
#include "Random.h"
#include "ScoreParser.h"
#include "ScoreRenderer.h"
#include "SourceText.h"
#include "WavWriter.h"

namespace {

using namespace synth;

Audio RenderScore(const std::string& text) {
    return ScoreRenderer::Render(ScoreParser::Parse(SourceText::FromString("test.score", text)));
}

Audio RenderEffect(const std::string& text) {
    const SourceText source = SourceText::FromString("test.patch", text);
    return EffectRenderer::Render(PatchParser::Parse(source, PatchParser::Use::Effect), source.Name());
}

// The fundamental from the spacing of upward zero crossings, interpolated between samples.
double MeasureHz(const std::vector<double>& s, int rate, double from, double to) {
    std::vector<double> crossings;
    const auto first = static_cast<std::size_t>(from * rate), last = static_cast<std::size_t>(to * rate);
    for (std::size_t i = first; i + 1 < last; ++i) {
        if (s[i] <= 0 && s[i + 1] > 0) crossings.push_back(static_cast<double>(i) + s[i] / (s[i] - s[i + 1]));
    }
    if (crossings.size() < 2) return 0;
    return rate * static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings.front());
}

const std::string kNoisyScore =
    "tempo 120\nseed 7\n"
    "instrument hiss\n  voice a\n  wave noise\n  adsr 0.001 0.05 0 0.01\n  dur 0.05\nend\n"
    "instrument buzz\n  voice a\n  wave saw\n  adsr 0.01 0.1 0.5 0.1\nend\n"
    "track kit drums h=hiss\ntrack lead notes buzz human 0.2\n"
    "pattern A 1\n  kit | h h h h h h h h |\n  lead | C4 E4 G4 C5 |\nsong A\n";

TEST(SynthRenderTest, TheSameSourcesGiveTheSameBytesAndTheSeedChangesTheNoise) {
    const auto first = WavWriter::Encode(RenderScore(kNoisyScore));
    const auto again = WavWriter::Encode(RenderScore(kNoisyScore));
    EXPECT_EQ(first, again);
    std::string reseeded = kNoisyScore;
    reseeded.replace(reseeded.find("seed 7"), 6, "seed 8");
    EXPECT_NE(WavWriter::Encode(RenderScore(reseeded)), first);
}

TEST(SynthRenderTest, WavHeaderDescribesMono16BitPcm) {
    Audio audio;
    audio.rate = 22050;
    audio.samples = {0.0, 1.0, -1.0, 2.0, 0.5};
    const auto bytes = WavWriter::Encode(audio);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(bytes[22], 1);                        // mono
    EXPECT_EQ(bytes[24] | (bytes[25] << 8), 22050);  // rate
    EXPECT_EQ(bytes[34], 16);                       // bits
    auto sample = [&](int i) { return static_cast<std::int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8)); };
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);  // held at full scale, never wrapped round
    EXPECT_EQ(sample(4), 16384);
}

// A long note struck in the last bar is still ringing when the clip starts over: a looping
// clip must begin with that ring, exactly as a clip played back to back would.
const std::string kLoopScore =
    "tempo 120\nlevel -30\nceiling 0\ntail 0\nfade 0\n"
    "instrument pad\n  voice a\n  wave triangle\n  adsr 0.01 0 1 1.5\nend\n"
    "instrument tick\n  voice a\n  pitch 2000\n  adsr 0.001 0.02 0 0.01\n  dur 0.02\nend\n"
    "track keys notes pad echo 0.75 0.5 0.4\ntrack kit drums t=tick\n"
    "pattern A 1\n  keys | C4 . . . | \n  kit | t . t . t . t . |\n"
    "pattern B 1\n  keys | . . . G3 |\n  kit | t . t . t . t . |\n";

TEST(SynthRenderTest, ALoopCarriesItsLastBarIntoItsFirst) {
    const Audio loop = RenderScore(kLoopScore + "loop\nsong A B\n");
    ASSERT_TRUE(loop.loop);
    ASSERT_EQ(loop.samples.size(), 4u * 22050);
    // Played three times straight, the middle pass is what the loop must sound like.
    const Audio straight = RenderScore(kLoopScore + "song A B A B A B\n");
    const std::vector<double> middle(straight.samples.begin() + 4 * 22050, straight.samples.begin() + 8 * 22050);
    const double scale = Levels::Rms(loop.samples) / Levels::Rms(middle);
    double worst = 0;
    for (std::size_t i = 0; i < middle.size(); ++i) worst = std::max(worst, std::abs(loop.samples[i] - scale * middle[i]));
    EXPECT_LT(worst, 1e-6 * Levels::Peak(loop.samples));
    // And the G3 of the last beat (with its echo) is sounding across the seam.
    const std::vector<double> opening(loop.samples.begin(), loop.samples.begin() + 2205);
    EXPECT_GT(Levels::Rms(opening), 0.1 * Levels::Rms(loop.samples));
    EXPECT_LT(std::abs(loop.samples.front() - loop.samples.back()), 0.05 * Levels::Peak(loop.samples));
}

TEST(SynthRenderTest, AClipThatDoesNotLoopRingsOutAndEndsInSilence) {
    const Audio clip = RenderScore(kLoopScore + "tail 2\nfade 0.5\nsong A B\n");
    EXPECT_FALSE(clip.loop);
    EXPECT_EQ(clip.samples.size(), 6u * 22050);
    EXPECT_EQ(WavWriter::Quantise(clip.samples.back()), 0);
    const std::vector<double> ring(clip.samples.begin() + 4 * 22050, clip.samples.begin() + 9 * 22050 / 2);
    EXPECT_GT(Levels::Rms(ring), 0.05 * Levels::Rms(clip.samples));  // the G3 is let ring
}

TEST(SynthRenderTest, PitchedVoicesPlayInTune) {
    struct Case {
        const char* wave;
        const char* note;
        int midi;
        int rate;
    };
    // The plucked string is the hard case: its period is a whole delay line plus a fraction.
    const std::vector<Case> cases = {
        {"pluck", "A4", 69, 44100}, {"pluck", "C6", 84, 22050}, {"pluck", "E2", 40, 22050}, {"pluck", "F#5", 78, 22050},
        {"saw", "A4", 69, 22050},   {"square", "C5", 72, 22050}, {"triangle", "G3", 55, 44100},
    };
    for (const Case& c : cases) {
        const Audio audio = RenderEffect("rate " + std::to_string(c.rate) + "\nvoice a\n  wave " + c.wave + "\n  pitch " + c.note +
                                         "\n  ring 4\n  bright 0\n  adsr 0.002 0 1 0.05\n  dur 0.6\n");
        const double hz = MeasureHz(audio.samples, c.rate, 0.1, 0.5);
        const double cents = 1200 * std::log2(hz / Pitch::Frequency(c.midi));
        EXPECT_LT(std::abs(cents), 3.0) << c.wave << " " << c.note << " at " << c.rate << " Hz: " << hz;
    }
}

TEST(SynthRenderTest, TheLimiterHoldsEveryPeakAndLeavesQuietPartsAlone) {
    std::vector<double> samples(88200);
    Random random(3);
    for (double& s : samples) s = 0.2 * random.Signed();
    for (std::size_t at : {1000u, 1003u, 20000u}) samples[at] = 1.5;  // transients well over
    const std::vector<double> before = samples;
    const double cut = Limiter::Apply(samples, 44100, 0.5);
    EXPECT_LE(Levels::Peak(samples), 0.5);
    EXPECT_NEAR(cut, Levels::ToDb(0.5 / 1.5), 0.01);
    // Three quarters of a second after the last peak the audio is untouched again.
    for (std::size_t i = 20000 + 33075; i < samples.size(); ++i) ASSERT_DOUBLE_EQ(samples[i], before[i]) << i;
    // The gain starts to fall before the peak instead of jumping at it.
    EXPECT_LT(std::abs(samples[995]), std::abs(before[995]));
}

TEST(SynthRenderTest, EnvelopesMoveWithoutStepsAndEndAtSilence) {
    const std::vector<Adsr> envelopes = {{0.01, 0.1, 0.5, 0.2}, {0.001, 0, 1, 0.005}, {0.05, 0.2, 0, 0.1}};
    for (const Adsr& env : envelopes) {
        for (double gate : {0.0, 0.005, 0.03, 0.5}) {
            const double end = gate + env.release;
            EXPECT_LT(env.Level(end, gate), 1e-12);
            EXPECT_EQ(env.Level(end + 1e-6, gate), 0.0);
            EXPECT_EQ(env.Level(0, gate), 0.0);
            // One sample at 44.1 kHz never moves the level by more than a small step.
            double previous = 0, worst = 0;
            for (double t = 0; t <= end + 0.001; t += 1.0 / 44100) {
                const double level = env.Level(t, gate);
                worst = std::max(worst, std::abs(level - previous));
                previous = level;
            }
            EXPECT_LT(worst, 0.03) << "attack " << env.attack << " gate " << gate;
        }
    }
}

}  // namespace
