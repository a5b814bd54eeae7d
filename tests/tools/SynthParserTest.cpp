// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chord.h"
#include "Key.h"
#include "PatchParser.h"
#include "Pitch.h"
#include "ScoreParser.h"
#include "Sequencer.h"
#include "SourceText.h"
#include "SynthError.h"

namespace {

using namespace synth;

// Lines 1-11 of every score below; the case's own text starts at line 12.
const std::string kScoreHead =
    "tempo 120\n"                   // 1
    "instrument tone\n"             // 2
    "  voice main\n"                // 3
    "  wave sine\n"                 // 4
    "end\n"                         // 5
    "instrument thump\n"            // 6
    "  voice body\n"                // 7
    "  pitch 60\n"                  // 8
    "end\n"                         // 9
    "track lead notes tone\n"       // 10
    "track kit drums k=thump\n";    // 11

Score ParseScore(const std::string& body) {
    return ScoreParser::Parse(SourceText::FromString("song.score", kScoreHead + body, SYNTH_SOUND_SOURCES "/music"));
}

// Turns a failed parse into its message. A parse that succeeds gives "(no error)", which matches
// no expected prefix, so a fault that goes unnoticed fails the case and shows up in its output.
// Exceptions other than SynthError are not caught here and fail the whole test.
std::string ScoreError(const std::string& body) {
    try {
        ParseScore(body);
    } catch (const SynthError& e) {
        return e.what();
    }
    return "(no error)";
}

// Like ScoreError, but for a patch read as an effect. No head is added, so the reported lines
// count from the first line of `text` itself.
std::string EffectError(const std::string& text) {
    try {
        PatchParser::Parse(SourceText::FromString("click.patch", text), PatchParser::Use::Effect);
    } catch (const SynthError& e) {
        return e.what();
    }
    return "(no error)";
}

// Filled by position in the tables below: the text to parse, the exact start of its error, then a
// fragment that must occur somewhere in it.
struct ErrorCase {
    std::string source;
    std::string where;    // "file:line: "
    std::string message;  // a part of the rest
};

// Checks are EXPECTs, so one wrong message does not hide the cases after it.
void ExpectOneLine(const std::string& error, const ErrorCase& c) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: "song.score:14: " must open the message, not merely occur in it.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.source << "\n gave: " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.source << "\n gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(SynthParserTest, ScoreFaultsNameTheFileAndLine) {
    // The cases lean on the tracks in the head: `lead` takes notes and `kit` knows only the drum
    // `k`. Renaming either there breaks most of this table. In "C4 . - C4" the rest has already
    // ended the C4, so the '-' finds nothing to hold.
    const std::vector<ErrorCase> cases = {
        {"pattern A 1\n  lead | C4 - - E4 |\nsong A B\n", "song.score:14: ", "no pattern 'B'"},
        {"pattern A 2\n  lead | C4 D4 E4 F4 |\nsong A\n", "song.score:13: ", "pattern 'A' has 2 bars, but track 'lead' gives 1"},
        {"pattern A 1\n  lead | C4 D4 | E4 F4 |\nsong A\n", "song.score:13: ", "has 1 bars, but track 'lead' gives 2"},
        {"pattern A 1\n  lead | C4 D4 E4 |\nsong A\n", "song.score:13: ", "bar 1 of track 'lead' has 3 steps"},
        {"pattern A 1\n  lead | C4 | | D4 |\nsong A\n", "song.score:13: ", "an empty bar"},
        {"pattern A 1\n  lead | - C4 |\nsong A\n", "song.score:13: ", "'-' holds a note, but none is sounding"},
        {"pattern A 1\n  lead | C4 . - C4 |\nsong A\n", "song.score:13: ", "'-' holds a note, but none is sounding"},
        {"pattern A 1\n  lead | H4 |\nsong A\n", "song.score:13: ", "'H4' is not a note"},
        {"pattern A 1\n  lead | C |\nsong A\n", "song.score:13: ", "'C' is not a note"},
        {"pattern A 1\n  kit | k x |\nsong A\n", "song.score:13: ", "track 'kit' has no drum 'x'"},
        {"pattern A 1\n  kit | k - |\nsong A\n", "song.score:13: ", "drums do not hold"},
        {"track pads chords tone\npattern A 1\n  pads | Cmaj13 |\nsong A\n", "song.score:14: ", "'Cmaj13' is not a chord"},
        {"tempo fast\n", "song.score:12: ", "'fast' is not a number"},
        {"tempo 500\n", "song.score:12: ", "tempo: beats per minute must be from 40 to 240, not 500"},
        {"key H major\n", "song.score:12: ", "'H major' is not a key"},
        {"pattern A 1\n  lead | C4 |\nkey G major\n", "song.score:14: ", "'key' must come before the first pattern"},
        {"track lead notes tone\n", "song.score:12: ", "track 'lead' is declared twice"},
        {"track bass notes organ\n", "song.score:12: ", "no instrument 'organ'"},
        {"track song notes tone\n", "song.score:12: ", "'song' is a keyword"},
        {"track pads chords tone loud 2\n", "song.score:12: ", "unknown track option 'loud'"},
        {"track echoes notes tone echo 0.5\n", "song.score:12: ", "'echo' takes 3 values"},
        {"instrument synth\n  voice a\n", "song.score:12: ", "instrument 'synth' has no 'end' line"},
        {"instrument far missing.patch\n", "song.score:12: ", "cannot read instrument file"},
        {"frobnicate 3\n", "song.score:12: ", "unknown setting 'frobnicate'"},
        {"  lead | C4 |\n", "song.score:12: ", "track line for 'lead' outside a pattern"},
        {"end\n", "song.score:12: ", "'end' without an 'instrument'"},
        {"pattern A 1\n  lead | C4 |\n", "song.score:13: ", "a score needs a 'song' line"},
        // An instrument written inside the score reports the score's own lines.
        {"instrument bad\n  voice a\n  wave organ\nend\n", "song.score:14: ", "unknown wave 'organ'"},
        {"instrument loud\n  peak -6\n  voice a\nend\n", "song.score:13: ", "'peak' belongs in an effect file"},
        // A drum plays no note, so a voice that follows one is a mistake (its line is named).
        {"instrument boom\n  voice a\nend\ntrack kit2 drums k=boom\n", "song.score:15: ",
         "drum 'boom' follows the played note (song.score:13)"},
    };
    for (const ErrorCase& c : cases) ExpectOneLine(ScoreError(c.source), c);
}

// Follows an error from a score into a patch file on disk, so it needs click.patch in the effects
// folder, containing a setting that instruments may not use.
TEST(SynthParserTest, AFaultInAnInstrumentFileNamesThatFile) {
    const std::string error = ScoreError("instrument wrong ../effects/click.patch\n");
    // Looks for the file name anywhere and leaves the line number open, so the path in front of it
    // and edits to the effect file do not matter.
    EXPECT_NE(error.find("click.patch:"), std::string::npos) << error;
    EXPECT_NE(error.find("belongs in an effect file"), std::string::npos) << error;
}

TEST(SynthParserTest, EffectFaultsNameTheFileAndLine) {
    // A voice without a pitch is reported at its 'voice' line, although the lack shows only once
    // the voice is complete. The `adsr` case has all four values, so it is the range of the
    // sustain that fails, not the count.
    const std::vector<ErrorCase> cases = {
        {"", "click.patch:1: ", "a patch needs at least one 'voice'"},
        {"wave sine\n", "click.patch:1: ", "'wave' needs a 'voice' line before it"},
        {"voice a\n  wave sine\n", "click.patch:1: ", "voice 'a' has no 'pitch', and an effect plays no note"},
        {"voice a\n  pitch 1x\n", "click.patch:2: ", "'1x' follows the note played, but an effect plays no note"},
        {"voice a\n  pitch 440 0.1\n", "click.patch:2: ", "'pitch' takes a frequency, then pairs of seconds and frequency"},
        {"voice a\n  pitch 440 0.1 loud\n", "click.patch:2: ", "'loud' is not a frequency"},
        {"voice a\n  pitch 440\n  adsr 0.1 0.1 2 0.1\n", "click.patch:3: ", "adsr: sustain level must be from 0 to 1, not 2"},
        {"voice a\n  pitch 440\n  adsr 0.1 0.1\n", "click.patch:3: ", "'adsr' takes attack, decay, sustain and release"},
        {"voice a\n  pitch 440\nrate 44100\n", "click.patch:3: ", "'rate' is a setting of the whole file"},
        {"rate 48000\nvoice a\n  pitch 440\n", "click.patch:1: ", "rate must be 22050 or 44100, not 48000"},
        {"voice a\n  pitch 440\n  lowpass\n", "click.patch:3: ", "'lowpass' takes a cutoff"},
        {"voice a\n  pitch 440\n  shimmer 3\n", "click.patch:3: ", "unknown setting 'shimmer'"},
    };
    for (const ErrorCase& c : cases) ExpectOneLine(EffectError(c.source), c);
}

// A bare letter takes the sharp or flat of the key, and a written accidental overrides it. G major
// has an F sharp, so F4 gives 66 instead of 65, while Fn4 goes back to 65 and Bb4 is 70 although
// that key has no flats.
TEST(SynthParserTest, TheKeySignatureSpellsBareLetters) {
    struct Case {
        const char* tonic;
        const char* mode;
        const char* note;
        int midi;
    };
    const std::vector<Case> cases = {
        {"C", "major", "F4", 65},  {"G", "major", "F4", 66},  {"G", "major", "Fn4", 65}, {"D", "major", "C5", 73},
        {"D", "major", "G4", 67},  {"F", "major", "B3", 58},  {"F", "major", "Bn3", 59}, {"Eb", "major", "A4", 68},
        {"E", "minor", "F4", 66},  {"E", "minor", "C4", 60},  {"D", "minor", "B4", 70},  {"A", "major", "G#4", 68},
        {"G", "major", "Bb4", 70}, {"B", "major", "A4", 70},  {"C", "", "A4", 69},
    };
    for (const Case& c : cases) {
        const auto key = Key::Parse(c.tonic, c.mode);
        // Must stop the test here, because the next line dereferences the key.
        ASSERT_TRUE(key) << c.tonic << " " << c.mode;
        EXPECT_EQ(Pitch::Parse(c.note, *key), c.midi) << c.note << " in " << c.tonic << " " << c.mode;
    }
    EXPECT_NEAR(Pitch::Frequency(69), 440.0, 1e-9);
    // Note 60 lies nine semitones under 69: 440 * 2^(-9/12) = 261.6256. The tolerance is wider
    // than above because the expected value is rounded.
    EXPECT_NEAR(Pitch::Frequency(60), 261.6256, 1e-3);
}

// Each chord tone is expected in its lowest octave at or above `low`, and the result in rising
// order, so the root need not be at the bottom. F#m7 above 55: F# at 54 is too low and moves up to
// 66, giving A 57, C# 61, E 64, F# 66.
TEST(SynthParserTest, ChordsVoiceInCloseRangeAboveTheLowNote) {
    struct Case {
        const char* symbol;
        int low;
        std::vector<int> notes;
    };
    const std::vector<Case> cases = {
        {"C", 60, {60, 64, 67}},          {"Am", 55, {57, 60, 64}},       {"F#m7", 55, {57, 61, 64, 66}},
        {"Bb", 53, {53, 58, 62}},         {"G7", 55, {55, 59, 62, 65}},   {"Dsus4", 55, {55, 57, 62}},
        {"Ebmaj7", 60, {62, 63, 67, 70}}, {"Bdim", 60, {62, 65, 71}},
    };
    for (const Case& c : cases) {
        const auto chord = Chord::Parse(c.symbol);
        ASSERT_TRUE(chord) << c.symbol;
        EXPECT_EQ(chord->Voice(c.low), c.notes) << c.symbol;
    }
    // Cmaj13 and C#x begin with a valid root, so these check that leftover characters reject the
    // whole symbol instead of being dropped.
    for (const char* bad : {"H", "Cmaj13", "c", "", "C#x"}) EXPECT_FALSE(Chord::Parse(bad)) << bad;
}

TEST(SynthParserTest, StepsBecomeTimedNotes) {
    // 120 BPM: a beat is 0.5 s, a bar 2 s. A '#' inside a word is a sharp, not a comment.
    Score score = ParseScore(
        "track pads chords tone arp 2 low C4\n"
        "pattern A 1\n"
        "  lead | C#4 - . E4! | # a comment after the steps\n"
        "  kit  | k . k? . k . . . |\n"
        "pattern B 1\n"
        "  pads | C |\n"
        "song A B\n");
    // Pattern A fills 0 to 2 s and pattern B 2 to 4 s. Four `lead` steps in a bar last 0.5 s each,
    // eight `kit` steps 0.25 s each.
    const auto events = Sequencer::Events(score);
    struct Expect {
        std::size_t track;
        double start, end, hz, velocity;
    };
    // Tracks are numbered in order of declaration: lead 0, kit 1, pads 2. Drum hits carry 0 Hz
    // because they play no note.
    const std::vector<Expect> expected = {
        {0, 0.0, 1.0, Pitch::Frequency(61), 1.0},  // held over the second step, ended by the rest
        {0, 1.5, 2.0, Pitch::Frequency(64), 1.3},  // accented
        {1, 0.0, 0.25, 0, 1.0},
        {1, 0.5, 0.75, 0, 0.55},                   // soft
        {1, 1.0, 1.25, 0, 1.0},
    };
    std::vector<NoteEvent> a;
    // Splits the song at the bar line. A chord note starting even slightly before 2.0 would land
    // here and break the count below.
    for (const NoteEvent& e : events) if (e.start < 2.0) a.push_back(e);
    ASSERT_EQ(a.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const NoteEvent* found = nullptr;
        // Matches by track and start time, so the order of events from different tracks does not
        // matter.
        for (const NoteEvent& e : a)
            if (e.track == expected[i].track && std::abs(e.start - expected[i].start) < 1e-9) found = &e;
        ASSERT_NE(found, nullptr) << "event " << i;
        EXPECT_NEAR(found->end, expected[i].end, 1e-9) << "event " << i;
        EXPECT_NEAR(found->hz, expected[i].hz, 1e-9) << "event " << i;
        EXPECT_NEAR(found->velocity, expected[i].velocity, 1e-9) << "event " << i;
    }
    // Pattern B: the chord broken into eighths, C4 E4 G4 C4 ... for the whole bar.
    std::vector<double> arp;
    // Only `pads` plays in pattern B, so the track needs no check, but the notes must arrive in
    // time order for the comparison below.
    for (const NoteEvent& e : events) if (e.start >= 2.0) arp.push_back(e.hz);
    // Two notes per beat over four beats.
    ASSERT_EQ(arp.size(), 8u);
    for (std::size_t i = 0; i < arp.size(); ++i) {
        EXPECT_NEAR(arp[i], Pitch::Frequency(std::vector<int>{60, 64, 67}[i % 3]), 1e-9) << i;
    }
    // Two bars of 2 s, with no tail added.
    EXPECT_DOUBLE_EQ(Sequencer::Seconds(score), 4.0);
}

TEST(SynthParserTest, SwingDelaysTheOffbeatOnly) {
    Score score = ParseScore("swing 0.1\npattern A 1\n  lead | C4 D4 E4 F4 G4 A4 B4 C5 |\nsong A\n");
    // The checks below go by index, which relies on the events of a single track coming in time
    // order.
    const auto events = Sequencer::Events(score);
    ASSERT_EQ(events.size(), 8u);
    EXPECT_NEAR(events[0].start, 0.0, 1e-9);
    EXPECT_NEAR(events[1].start, 0.30, 1e-9);  // half a beat late by 0.1 beat (0.05 s)
    EXPECT_NEAR(events[1].end, 0.5, 1e-9);     // and squeezed to end on the next beat
    EXPECT_NEAR(events[2].start, 0.5, 1e-9);
}

}  // namespace
