// SPDX-License-Identifier: MIT
#include "ScoreParser.h"

#include <cmath>
#include <set>

#include "Chord.h"
#include "Numbers.h"
#include "PatchParser.h"
#include "Pitch.h"

namespace synth {
namespace {

// Reads a score in one pass, line by line, into a Score, and throws at the first fault. Statement
// takes the first word of the current line and hands the line to the method for it; a line that
// starts with a track name while a pattern is open adds steps to that pattern, and anything else
// closes it. Names are looked up as they are read, so instruments must come before tracks, tracks
// before their pattern lines, and patterns before the song. The bars of each track are counted
// when the pattern closes.
const std::set<std::string>& Keywords() {
    static const std::set<std::string> keywords = {"title", "tempo",   "meter", "key",  "swing", "rate",
                                                   "level", "ceiling", "loop",  "tail", "fade",  "seed",
                                                   "instrument", "track", "pattern", "song", "end"};
    return keywords;
}

// Velocities that a trailing '!' or '?' gives a step: "C4!" strikes at 1.3, "C4?" at 0.55 and a
// plain "C4" at 1.
constexpr double kAccent = 1.3;
constexpr double kSoft = 0.55;

// Reads one score top to bottom; patterns are open until a line that is not one of their
// track lines.
class ScoreReader {
public:
    explicit ScoreReader(const SourceText& source) : source_(source), lines_(source.Lines()) {}

    // Statement moves at_ on by at least one line whenever it returns, which is what ends the
    // loop.
    Score Run() {
        while (at_ < lines_.size()) Statement();
        // The last pattern may have no line after it to close it, so its bar counts are checked
        // here.
        ClosePattern();
        const int last = lines_.empty() ? 1 : lines_.back().number;
        if (score_.tracks.empty()) throw SynthError(source_.Name(), last, "a score needs at least one 'track'");
        if (score_.song.empty()) throw SynthError(source_.Name(), last, "a score needs a 'song' line listing its patterns");
        return score_;
    }

private:
    // Reports at line_, so it may be called only after Statement has set it. ClosePattern throws
    // by itself because its fault lies on an earlier line.
    [[noreturn]] void Fail(const std::string& what) const { throw source_.Error(*line_, what); }
    const std::vector<std::string>& Words() const { return line_->words; }
    // Counts the words after the keyword. With no words at all the subtraction would wrap round to
    // a huge number, so a line needs at least one.
    std::size_t Args() const { return Words().size() - 1; }

    void Expect(std::size_t count, const char* form) const {
        if (Args() != count) Fail("'" + Words()[0] + "' takes " + form);
    }

    double Number(const std::string& word, double low, double high, const char* what) const {
        const auto value = ParseNumber(word);
        if (!value) Fail("'" + word + "' is not a number (" + what + ")");
        if (*value < low || *value > high) {
            Fail(Words()[0] + ": " + what + " must be from " + Trim(low) + " to " + Trim(high) + ", not " + word);
        }
        return *value;
    }

    // Shortens a bound for a message: 0.05 goes from "0.050000" to "0.05", and 40 from "40.000000"
    // to "40." to "40". The decimal point stops the trimming, so the zero of 40 stays.
    static std::string Trim(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    int Whole(const std::string& word, int low, int high, const char* what) const {
        const double value = Number(word, low, high, what);
        if (value != std::floor(value)) Fail("'" + word + "' must be a whole number (" + what + ")");
        return static_cast<int>(value);
    }

    void Statement() {
        line_ = &lines_[at_];
        const std::string& keyword = Words()[0];
        if (pattern_ && trackIndex_.count(keyword)) {
            PatternLine();
            ++at_;
            return;
        }
        // Must run before the line is handled: OpenPattern may move the patterns in memory, and
        // pattern_ points at one of them.
        ClosePattern();
        if (keyword == "instrument") return Instrument();  // moves past its own body
        // The handlers below work from line_, so at_ can move on first. Instrument needs it still
        // on its own line to find the body.
        ++at_;
        if (keyword == "track") return TrackLine();
        if (keyword == "pattern") return OpenPattern();
        if (keyword == "song") return Song();
        if (keyword == "end") Fail("'end' without an 'instrument' to close");
        if (Keywords().count(keyword)) return Setting(keyword);
        if (trackIndex_.count(keyword)) Fail("track line for '" + keyword + "' outside a pattern");
        Fail("unknown setting '" + keyword + "'");
    }

    void Setting(const std::string& keyword) {
        if (keyword == "title") return;
        if (keyword == "loop") {
            Expect(0, "nothing");
            score_.loop = true;
            return;
        }
        if (keyword == "key") return KeyLine();
        Expect(1, "one number");
        const std::string& value = Words()[1];
        if (keyword == "tempo") score_.tempo = Number(value, 40, 240, "beats per minute");
        else if (keyword == "meter") {
            // PatternLine checks step counts against the meter as it reads, so a later change
            // would leave earlier bars checked against the old one.
            if (!score_.patterns.empty()) Fail("'meter' must come before the first pattern: it sets the steps a bar takes");
            score_.meter = Whole(value, 2, 12, "beats per bar");
        }
        else if (keyword == "swing") score_.swing = Number(value, 0, 0.3, "beats");
        else if (keyword == "level") score_.level = Number(value, -40, 0, "RMS dBFS");
        else if (keyword == "ceiling") score_.ceiling = Number(value, -20, 0, "dBFS");
        else if (keyword == "tail") score_.tail = Number(value, 0, 30, "seconds");
        else if (keyword == "fade") score_.fade = Number(value, 0, 10, "seconds");
        else if (keyword == "seed") score_.seed = static_cast<std::uint64_t>(Whole(value, 0, 1 << 30, "seed"));
        else if (keyword == "rate") {
            // The range test alone does not admit a rate: 48000 passes it and fails on the next
            // line.
            score_.rate = Whole(value, 8000, 96000, "samples per second");
            if (score_.rate != 22050 && score_.rate != 44100) Fail("rate must be 22050 or 44100, not " + value);
        }
    }

    void KeyLine() {
        if (Args() != 1 && Args() != 2) Fail("'key' takes a tonic and, if wanted, major or minor (\"key G major\")");
        if (!score_.patterns.empty()) Fail("'key' must come before the first pattern: it spells the notes");
        const auto key = Key::Parse(Words()[1], Args() == 2 ? Words()[2] : "");
        if (!key) Fail("'" + Words()[1] + (Args() == 2 ? " " + Words()[2] : "") + "' is not a key (such as C, G major, Bb major, E minor)");
        score_.key = *key;
    }

    void Name(const std::string& name, const char* what) const {
        // A track called "tempo" would take over the 'tempo' setting inside an open pattern,
        // because Statement looks for track names first.
        if (Keywords().count(name)) Fail("'" + name + "' is a keyword and cannot name " + what);
    }

    // Takes the patch from a file or from the lines up to 'end'. Both forms leave at_ on the first
    // line after the statement.
    void Instrument() {
        if (Args() != 1 && Args() != 2) Fail("'instrument' takes a name and a patch file, or a name alone with the patch on the lines up to 'end'");
        const std::string name = Words()[1];
        Name(name, "an instrument");
        if (score_.instruments.count(name)) Fail("instrument '" + name + "' is defined twice");
        if (Args() == 2) {
            const std::filesystem::path file = source_.Dir() / Words()[2];
            // With an error code passed in, a failed lookup gives false instead of throwing, so it
            // ends in Fail and names the score's line.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) Fail("cannot read instrument file '" + file.string() + "'");
            score_.instruments[name] = PatchParser::Parse(SourceText::FromFile(file), PatchParser::Use::Instrument);
            instrumentFile_[name] = file.string();
            ++at_;
            return;
        }
        std::size_t end = at_ + 1;
        while (end < lines_.size() && lines_[end].words[0] != "end") ++end;
        if (end == lines_.size()) Fail("instrument '" + name + "' has no 'end' line");
        if (end == at_ + 1) Fail("instrument '" + name + "' is empty");
        score_.instruments[name] = PatchParser::Parse(source_, at_ + 1, end, PatchParser::Use::Instrument);
        instrumentFile_[name] = source_.Name();
        at_ = end + 1;
    }

    const Patch& InstrumentNamed(const std::string& name) const {
        const auto found = score_.instruments.find(name);
        if (found == score_.instruments.end()) Fail("no instrument '" + name + "' (define instruments before the tracks that play them)");
        return found->second;
    }

    void TrackLine() {
        if (Args() < 3) Fail("'track' takes a name, a kind (notes, chords or drums) and what it plays");
        Track track;
        track.name = Words()[1];
        Name(track.name, "a track");
        if (trackIndex_.count(track.name)) Fail("track '" + track.name + "' is declared twice");
        const std::string& kind = Words()[2];
        std::size_t next = 3;
        if (kind == "notes" || kind == "chords") {
            track.kind = kind == "notes" ? TrackKind::Notes : TrackKind::Chords;
            track.instrument = Words()[next++];
            InstrumentNamed(track.instrument);
        } else if (kind == "drums") {
            track.kind = TrackKind::Drums;
            while (next < Words().size() && Words()[next].find('=') != std::string::npos) DrumEntry(track, Words()[next++]);
            if (track.drums.empty()) Fail("a drum track maps letters to instruments: k=kick s=snare ...");
        } else {
            Fail("unknown track kind '" + kind + "' (notes, chords or drums)");
        }
        TrackOptions(track, next);
        trackIndex_[track.name] = score_.tracks.size();
        score_.tracks.push_back(track);
    }

    void DrumEntry(Track& track, const std::string& word) {
        const std::size_t eq = word.find('=');
        // "k=kick" passes: '=' is at position 1, a lowercase letter stands before it, and the name
        // starts at position 2.
        if (eq != 1 || word[0] < 'a' || word[0] > 'z') Fail("'" + word + "': a drum is one lowercase letter, '=' and an instrument");
        const std::string name = word.substr(2);
        const Patch& patch = InstrumentNamed(name);
        // A nonzero relativeLine is refused and doubles as the line number in the message. The
        // sequencer gives drum hits a frequency of 0, so a multiple of the note would come out as
        // 0 Hz.
        if (patch.relativeLine != 0) {
            Fail("drum '" + name + "' follows the played note (" + instrumentFile_.at(name) + ":" +
                 std::to_string(patch.relativeLine) + "), but drums play no note: give its voices a pitch in Hz");
        }
        if (track.drums.count(word[0])) Fail("drum letter '" + std::string(1, word[0]) + "' is used twice");
        track.drums[word[0]] = name;
    }

    // Each branch moves next past the option and its values, so options may come in any order, and
    // a repeated one overwrites the earlier.
    void TrackOptions(Track& track, std::size_t next) {
        const auto& words = Words();
        // Checks that the values exist before they are read. With 9 words and 'echo' at index 6, 6
        // + 3 reaches the size and fails; 10 words would do.
        auto need = [&](std::size_t count) {
            if (next + count >= words.size())
                Fail("'" + words[next] + "' takes " + std::to_string(count) + (count == 1 ? " value" : " values"));
        };
        while (next < words.size()) {
            const std::string& option = words[next];
            if (option == "gain") {
                need(1);
                track.gain = Number(words[next + 1], 0, 4, "gain");
                next += 2;
            } else if (option == "echo") {
                need(3);
                track.echoBeats = Number(words[next + 1], 0.05, 4, "echo delay in beats");
                track.echoFeedback = Number(words[next + 2], 0, 0.9, "echo feedback");
                track.echoMix = Number(words[next + 3], 0, 1, "echo level");
                next += 4;
            } else if (option == "human") {
                need(1);
                track.human = Number(words[next + 1], 0, 0.5, "loudness wander");
                next += 2;
            } else if (option == "low" && track.kind == TrackKind::Chords) {
                need(1);
                const auto low = Pitch::Parse(words[next + 1]);
                if (!low) Fail("'" + words[next + 1] + "' is not a note (such as G3)");
                track.low = *low;
                next += 2;
            } else if (option == "arp" && track.kind == TrackKind::Chords) {
                need(1);
                track.arp = Whole(words[next + 1], 1, 16, "notes per beat");
                next += 2;
            } else {
                Fail("unknown track option '" + option + "' (gain, echo, human" +
                     (track.kind == TrackKind::Chords ? ", low, arp)" : ")"));
            }
        }
    }

    void OpenPattern() {
        Expect(2, "a name and a number of bars");
        const std::string& name = Words()[1];
        Name(name, "a pattern");
        if (trackIndex_.count(name)) Fail("'" + name + "' already names a track");
        for (const Pattern& p : score_.patterns) {
            if (p.name == name) Fail("pattern '" + name + "' is defined twice");
        }
        Pattern pattern;
        pattern.name = name;
        pattern.bars = Whole(Words()[2], 1, 64, "bars");
        score_.patterns.push_back(pattern);
        pattern_ = &score_.patterns.back();
        // A '-' cannot reach back into the pattern defined before, since the song may play this
        // one after any other.
        sounding_.clear();
        lastLine_.clear();
    }

    // Finds tracks with too few bars; too many fail earlier, in PatternLine. A track with no line
    // in the pattern has no entry, so it is not checked.
    void ClosePattern() {
        if (!pattern_) return;
        for (const auto& [name, bars] : pattern_->tracks) {
            if (static_cast<int>(bars.size()) != pattern_->bars) {
                // The current line may already be a later statement, so the fault is placed on the
                // track's last line in the pattern.
                throw SynthError(source_.Name(), lastLine_[name],
                                 "pattern '" + pattern_->name + "' has " + std::to_string(pattern_->bars) +
                                     " bars, but track '" + name + "' gives " + std::to_string(bars.size()));
            }
        }
        pattern_ = nullptr;
    }

    // A track may have several lines in one pattern; each adds its bars after those already there.
    void PatternLine() {
        const Track& track = score_.tracks[trackIndex_.at(Words()[0])];
        std::vector<Bar>& bars = pattern_->tracks[track.name];
        lastLine_[track.name] = line_->number;
        Bar bar;
        bool any = false;
        auto endBar = [&] {
            if (bar.empty()) Fail("an empty bar (two '|' with nothing between them)");
            // Steps split a bar evenly; a count that fits no beat is almost always a typo.
            const int steps = static_cast<int>(bar.size());
            // With a meter of 4, 8 steps give two a beat and 2 steps last two beats each, but 6
            // fit neither way and fail.
            if (steps % score_.meter != 0 && score_.meter % steps != 0) {
                Fail("bar " + std::to_string(bars.size() + 1) + " of track '" + track.name + "' has " +
                     std::to_string(steps) + " steps: with " + std::to_string(score_.meter) +
                     " beats a bar, give a whole number of steps a beat, or of beats a step");
            }
            bars.push_back(bar);
            bar.clear();
        };
        for (std::size_t i = 1; i < Words().size(); ++i) {
            const std::string& word = Words()[i];
            if (word == "|") {
                if (i == 1) continue;  // a leading bar line is only for looks
                endBar();
            } else {
                bar.push_back(ParseCell(track, word));
                any = true;
            }
        }
        // Closes a last bar that has no '|' after it. After a closing '|' the bar is already
        // empty, so none is added.
        if (!bar.empty()) endBar();
        if (!any) Fail("track line for '" + track.name + "' has no steps");
        if (static_cast<int>(bars.size()) > pattern_->bars) {
            Fail("pattern '" + pattern_->name + "' has " + std::to_string(pattern_->bars) + " bars, but track '" +
                 track.name + "' gives " + std::to_string(bars.size()));
        }
    }

    // Turns one word into one step, and keeps sounding_ up to date so that '-' is accepted only
    // while a note sounds.
    Cell ParseCell(const Track& track, std::string word) {
        Cell cell;
        // A reference into the map, so the state carries over from bar to bar and from line to
        // line of the same track. A new entry starts as false.
        bool& sounding = sounding_[track.name];
        if (word == ".") {
            sounding = false;
            return cell;
        }
        if (word == "-") {
            if (track.kind == TrackKind::Drums) Fail("drums do not hold: use '.' for a silent step");
            if (!sounding) Fail("'-' holds a note, but none is sounding here");
            cell.kind = Cell::Kind::Hold;
            return cell;
        }
        if (word.size() > 1 && (word.back() == '!' || word.back() == '?')) {
            cell.velocity = word.back() == '!' ? kAccent : kSoft;
            word.pop_back();
        }
        cell.kind = Cell::Kind::Strike;
        sounding = true;
        switch (track.kind) {
            case TrackKind::Notes: {
                const auto note = Pitch::Parse(word, score_.key);
                if (!note) Fail("'" + word + "' is not a note (such as C4, F#5, Bb3, Fn5), '-' or '.'");
                cell.notes = {*note};
                break;
            }
            case TrackKind::Chords: {
                const auto chord = Chord::Parse(word);
                if (!chord) Fail("'" + word + "' is not a chord (such as C, Am, G7, Fmaj7, Bb, Dsus4), '-' or '.'");
                cell.notes = chord->Voice(track.low);
                break;
            }
            case TrackKind::Drums:
                // Each letter is one hit on the same step: "kh" strikes k and h together.
                for (char c : word) {
                    if (!track.drums.count(c)) Fail("'" + word + "': track '" + track.name + "' has no drum '" + std::string(1, c) + "'");
                }
                cell.hits = word;
                break;
        }
        return cell;
    }

    void Song() {
        if (Args() == 0) Fail("'song' lists the patterns to play, in order (\"song intro A A*2 B\")");
        for (std::size_t i = 1; i < Words().size(); ++i) {
            std::string name = Words()[i];
            int times = 1;
            if (const std::size_t star = name.find('*'); star != std::string::npos) {
                // "A*2" gives 2 for times and "A" for the name, so the index of A is added to the
                // song twice.
                times = Whole(name.substr(star + 1), 1, 64, "repeats");
                name = name.substr(0, star);
            }
            std::size_t index = score_.patterns.size();
            for (std::size_t p = 0; p < score_.patterns.size(); ++p) {
                if (score_.patterns[p].name == name) index = p;
            }
            if (index == score_.patterns.size()) Fail("no pattern '" + name + "'");
            for (int t = 0; t < times; ++t) score_.song.push_back(index);
        }
    }

    const SourceText& source_;
    const std::vector<SourceLine>& lines_;
    std::size_t at_ = 0;
    const SourceLine* line_ = nullptr;
    Score score_;
    std::map<std::string, std::size_t> trackIndex_;
    // Where each patch came from, for the message about a drum that follows the played note.
    std::map<std::string, std::string> instrumentFile_;
    // The open pattern inside score_.patterns, or null between patterns.
    Pattern* pattern_ = nullptr;
    // Whether each track has a note that '-' can hold, within the open pattern.
    std::map<std::string, bool> sounding_;
    // Number of the last line read for each track of the open pattern.
    std::map<std::string, int> lastLine_;
};

}  // namespace

Score ScoreParser::Parse(const SourceText& source) { return ScoreReader(source).Run(); }

}  // namespace synth
