// SPDX-License-Identifier: MIT
#include "PatchParser.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "Numbers.h"

namespace synth {
namespace {

using Use = PatchParser::Use;

// Parses one patch, line by line, keeping what it needs for messages.
class Reader {
public:
    // Holds a reference to the source, which must outlive the reader.
    Reader(const SourceText& source, Use use) : source_(source), use_(use) {}

    // Handles one line, which must hold at least one word. File settings are tried before the
    // check for a voice, because they are only allowed while there is none yet.
    void Line(const SourceLine& line) {
        line_ = &line;
        const std::string& keyword = line.words[0];
        if (keyword == "voice") return StartVoice();
        if (FileSetting(keyword)) return;
        if (patch_.voices.empty()) Fail("'" + keyword + "' needs a 'voice' line before it");
        if (!VoiceSetting(keyword)) Fail("unknown setting '" + keyword + "'");
    }

    // Call once, after the last line. StartVoice only completes the voice before it, so the final
    // one is completed here.
    Patch Finish(int lastLine) {
        if (patch_.voices.empty()) throw SynthError(source_.Name(), lastLine, "a patch needs at least one 'voice'");
        FinishVoice();
        return patch_;
    }

private:
    // Always throws, so callers can go on to use a value they have just checked without an else
    // branch. It reads `line_`, so it only works once Line has been called.
    [[noreturn]] void Fail(const std::string& what) const { throw source_.Error(*line_, what); }

    // The keyword itself is not counted, and Arg(0) is the first word after it.
    std::size_t Args() const { return line_->words.size() - 1; }
    const std::string& Arg(std::size_t i) const { return line_->words[i + 1]; }

    void Expect(std::size_t count, const char* form) const {
        if (Args() != count) Fail("'" + line_->words[0] + "' takes " + form);
    }

    // Both bounds are allowed values. Arg does not check its index, so callers make sure the
    // argument exists before they get here.
    double Number(std::size_t i, double low, double high, const char* what) const {
        const auto value = ParseNumber(Arg(i));
        if (!value) Fail("'" + Arg(i) + "' is not a number (" + what + ")");
        if (*value < low || *value > high) {
            Fail(line_->words[0] + ": " + what + " must be from " + Text(low) + " to " + Text(high) + ", not " + Arg(i));
        }
        return *value;
    }

    static std::string Text(double v) {
        if (std::isinf(v)) return v > 0 ? "any" : "-any";
        std::string s = std::to_string(v);
        // to_string writes six decimals: 0.05 comes out as "0.050000" and is trimmed to "0.05".
        // For 60 the trim stops at the point, leaving "60.", so the zero of 60 survives and only
        // the point is left to remove.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    // Filter cutoffs come through here as well as pitches, so a cutoff such as 2x also marks an
    // instrument as following the note, and is refused in an effect.
    PitchValue Frequency(std::size_t i) {
        const auto pitch = PitchValue::Parse(Arg(i));
        if (!pitch) Fail("'" + Arg(i) + "' is not a frequency (Hz such as 440, a note such as A4, or a multiple of the note such as 2x)");
        if (pitch->relative) {
            if (use_ == Use::Effect) Fail("'" + Arg(i) + "' follows the note played, but an effect plays no note; give Hz or a note name");
            MarkRelative();
        }
        return *pitch;
    }

    Breakpoints Glide(const char* form) {
        // Values and spans alternate and the list must end on a value, so the count is odd. "440
        // 0.1 220" gives the values 440 and 220 with one span of 0.1 between them.
        if (Args() == 0 || Args() % 2 == 0) Fail("'" + line_->words[0] + "' takes " + form);
        Breakpoints points;
        for (std::size_t i = 0; i < Args(); i += 2) {
            points.values.push_back(Frequency(i));
            // The lower limit keeps each breakpoint later than the one before, so interpolating
            // between them never divides by a zero span.
            if (i + 1 < Args()) points.spans.push_back(Number(i + 1, 1e-4, 60, "seconds between points"));
        }
        return points;
    }

    void MarkRelative() {
        // Keeps the first such line and ignores later ones.
        if (patch_.relativeLine == 0) patch_.relativeLine = line_->number;
    }

    // Returns false for a keyword that is not a file setting, so that Line can try it as a voice
    // setting. A file setting in the wrong place throws instead, with a message saying where it
    // belongs.
    bool FileSetting(const std::string& keyword) {
        // Only the keys are used; the zeros carry no meaning.
        static const std::map<std::string, int> effectOnly = {{"rate", 0}, {"length", 0}, {"peak", 0}, {"fade", 0}, {"seed", 0}};
        if (!effectOnly.count(keyword)) return false;
        if (use_ == Use::Instrument) Fail("'" + keyword + "' belongs in an effect file; a score sets an instrument's level and length");
        if (!patch_.voices.empty()) Fail("'" + keyword + "' is a setting of the whole file: put it before the first 'voice'");
        Expect(1, "one number");
        if (keyword == "rate") {
            // The range is wide on purpose: most wrong rates then reach the message below, which
            // names the two accepted values.
            const double rate = Number(0, 0, 1e6, "samples per second");
            if (rate != 22050 && rate != 44100) Fail("rate must be 22050 or 44100, not " + Arg(0));
            patch_.rate = static_cast<int>(rate);
        } else if (keyword == "length") {
            patch_.length = Number(0, 0.01, 30, "seconds");
        } else if (keyword == "peak") {
            patch_.peak = Number(0, -40, 0, "dBFS");
        } else if (keyword == "fade") {
            patch_.fade = Number(0, 0, 5, "seconds");
        } else {
            // Whole numbers up to 1e15 fit in a double exactly, so the seed is not rounded on the
            // way through.
            patch_.seed = static_cast<std::uint64_t>(Number(0, 0, 1e15, "a whole number"));
        }
        return true;
    }

    void StartVoice() {
        Expect(1, "a name");
        // Must run before the new voice is added, since FinishVoice works on the last voice in the
        // list.
        if (!patch_.voices.empty()) FinishVoice();
        VoiceDesign voice;
        voice.name = Arg(0);
        voice.line = line_->number;
        patch_.voices.push_back(voice);
    }

    // A pitched voice without a pitch line plays the note.
    void FinishVoice() {
        VoiceDesign& voice = patch_.voices.back();
        // This can only be judged once the voice is complete, because its wave and pitch lines may
        // come in any order. Noise needs no pitch.
        if (!voice.pitch.Empty() || voice.wave == Wave::Noise) return;
        if (use_ == Use::Effect) {
            throw SynthError(source_.Name(), voice.line,
                             "voice '" + voice.name + "' has no 'pitch', and an effect plays no note");
        }
        // Uses the voice's own line, not MarkRelative: by now `line_` may already be at the next
        // 'voice' line.
        if (patch_.relativeLine == 0) patch_.relativeLine = voice.line;
    }

    // Looks the keyword up in a table of handlers and runs the match on the newest voice; Line has
    // already made sure there is one. False means the keyword is unknown.
    bool VoiceSetting(const std::string& keyword) {
        using Handler = std::function<void(Reader&, VoiceDesign&)>;
        // Built once and shared by all readers, so each handler is passed the reader instead of
        // capturing one. The filter handlers append, which lets a voice have several filters in
        // the order written; a repeated 'gain' or 'wave' replaces the earlier value.
        static const std::map<std::string, Handler> handlers = {
            {"wave", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one of sine, square, triangle, saw, noise, pluck"); v.wave = r.WaveName(); }},
            {"duty", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.duty = r.Number(0, 0.05, 0.95, "share of the cycle"); }},
            {"pitch", [](Reader& r, VoiceDesign& v) { v.pitch = r.Glide("a frequency, then pairs of seconds and frequency"); }},
            {"detune", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.detuneCents = r.Number(0, -1200, 1200, "cents"); }},
            {"vibrato", [](Reader& r, VoiceDesign& v) { r.Vibrato(v); }},
            {"tremolo", [](Reader& r, VoiceDesign& v) {
                 // The count is checked first, because the second Number call would otherwise read
                 // past the end of the words.
                 r.Expect(2, "a rate in Hz and a depth from 0 to 1");
                 v.tremoloRate = r.Number(0, 0, 100, "Hz");
                 v.tremoloDepth = r.Number(1, 0, 1, "depth");
             }},
            {"adsr", [](Reader& r, VoiceDesign& v) { r.Envelope(v); }},
            {"at", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.at = r.Number(0, 0, 30, "seconds"); }},
            {"dur", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.dur = r.Number(0, 0.0005, 60, "seconds"); }},
            {"gain", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.gain = r.Number(0, 0, 16, "gain"); }},
            {"lowpass", [](Reader& r, VoiceDesign& v) { v.filters.push_back({false, r.Glide("a cutoff, then pairs of seconds and cutoff")}); }},
            {"highpass", [](Reader& r, VoiceDesign& v) { v.filters.push_back({true, r.Glide("a cutoff, then pairs of seconds and cutoff")}); }},
            {"drive", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.drive = r.Number(0, 0, 50, "drive"); }},
            {"ring", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.ring = r.Number(0, 0.01, 30, "seconds"); }},
            {"bright", [](Reader& r, VoiceDesign& v) { r.Expect(1, "one number"); v.bright = r.Number(0, 0, 1, "brightness"); }},
        };
        const auto handler = handlers.find(keyword);
        if (handler == handlers.end()) return false;
        handler->second(*this, patch_.voices.back());
        return true;
    }

    Wave WaveName() const {
        static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},   {"square", Wave::Square},
                                                          {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise}, {"pluck", Wave::Pluck}};
        const auto wave = waves.find(Arg(0));
        if (wave == waves.end()) Fail("unknown wave '" + Arg(0) + "' (sine, square, triangle, saw, noise or pluck)");
        return wave->second;
    }

    void Vibrato(VoiceDesign& v) const {
        if (Args() != 2 && Args() != 3) Fail("'vibrato' takes a rate in Hz, a depth in cents and, if wanted, a delay in seconds");
        v.vibratoRate = Number(0, 0, 50, "Hz");
        v.vibratoCents = Number(1, 0, 1200, "cents");
        // Without a third argument the delay already in the voice stays.
        if (Args() == 3) v.vibratoDelay = Number(2, 0, 30, "seconds");
    }

    void Envelope(VoiceDesign& v) const {
        Expect(4, "attack, decay, sustain and release (seconds, seconds, 0..1, seconds)");
        // Anything sharper than a millisecond would click.
        v.adsr.attack = std::max(0.001, Number(0, 0, 30, "attack seconds"));
        v.adsr.decay = Number(1, 0, 30, "decay seconds");
        v.adsr.sustain = Number(2, 0, 1, "sustain level");
        // A release written as 0 becomes 0.002 seconds, as an attack of 0 becomes 0.001.
        v.adsr.release = std::max(0.002, Number(3, 0, 30, "release seconds"));
    }

    const SourceText& source_;
    Use use_;
    // The line being handled, owned by the caller and used only during that Line call; Finish
    // works without it.
    const SourceLine* line_ = nullptr;
    Patch patch_;
};

}  // namespace

Patch PatchParser::Parse(const SourceText& source, Use use) {
    return Parse(source, 0, source.Lines().size(), use);
}

Patch PatchParser::Parse(const SourceText& source, std::size_t first, std::size_t last, Use use) {
    Reader reader(source, use);
    for (std::size_t i = first; i < last; ++i) reader.Line(source.Lines()[i]);
    // Gives Finish a line to name when no voice was found: the last one in the range, or 1 when
    // the range is empty.
    const int lastLine = last > first ? source.Lines()[last - 1].number : 1;
    return reader.Finish(lastLine);
}

}  // namespace synth
