// SPDX-License-Identifier: MIT
#include "app/Options.h"
#include "engine/core/FloatChars.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// Turns the argument list into an Options value, or throws UsageError at the first argument it
// cannot accept. Parse pulls options one at a time through ArgReader, which also hands over the
// value following an option, and small helpers convert and range-check that text. Rules between
// two options wait until the loop has ended, so the order on the command line does not matter to
// them.
class ArgReader {
public:
    explicit ArgReader(const std::vector<std::string>& a) : args_(a) {}
    bool Done() const { return i_ >= args_.size(); }
    // Has no bounds check of its own: Done() must be false before the call, as Parse's loop and
    // Value both ensure.
    const std::string& Next() { return args_[i_++]; }
    // Takes the next argument whatever it looks like, so "--scene --demo" asks for a scene called
    // "--demo" and does not switch the demo on.
    std::string Value(const std::string& option) {
        if (Done()) throw UsageError("option " + option + " needs a value");
        return Next();
    }

private:
    // Held by reference, so the vector must outlive the reader.
    const std::vector<std::string>& args_;
    size_t i_ = 0;
};

// A bound as a person writes it: 10000000, 0.0001, 0.1 (not 10000000.000000).
std::string Plain(double v) {
    char text[64];
    auto [end, ec] = engine::FloatToChars(text, text + sizeof text, v, std::chars_format::fixed);
    // A value too long for the buffer in fixed notation falls back to to_string, so the message
    // still shows a number.
    return ec == std::errc() ? std::string(text, end) : std::to_string(v);
}

long long ParseInteger(const std::string& option, const std::string& text, long long min, long long max) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". Empty text and numbers too big for long long come back as an error code.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max)
        throw UsageError("option " + option + ": '" + text + "' is not a whole number from " + std::to_string(min) +
                         " to " + std::to_string(max));
    return v;
}

double ParseNumber(const std::string& option, const std::string& text, double min, double max) {
    double v = 0;
    auto [end, ec] = engine::FloatFromChars(text.data(), text.data() + text.size(), v);
    // The isfinite test is needed for NaN, which would slip past both range comparisons because
    // each is false for it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < min || v > max)
        throw UsageError("option " + option + ": '" + text + "' is not a number from " + Plain(min) + " to " + Plain(max));
    return v;
}

// An empty string in Options means the option was not given, so an explicit empty value is refused
// here rather than quietly taken as the default.
std::string NonEmpty(const std::string& option, std::string v) {
    if (v.empty()) throw UsageError("option " + option + " needs a non-empty value");
    return v;
}

}  // namespace

Options Options::Parse(const std::vector<std::string>& args) {
    Options o;
    ArgReader r(args);
    while (!r.Done()) {
        const std::string a = r.Next();
        // Help and version only set flags, so the arguments after them are still checked. An
        // option given twice keeps its last value.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--scene") o.scene = NonEmpty(a, r.Value(a));
        else if (a == "--frames") o.frames = ParseInteger(a, r.Value(a), 0, 100'000'000);
        else if (a == "--seconds") o.seconds = ParseNumber(a, r.Value(a), 0, 1e7);
        else if (a == "--dt") o.dt = ParseNumber(a, r.Value(a), 1e-4, 0.1);
        else if (a == "--seed") o.seed = static_cast<std::uint64_t>(ParseInteger(a, r.Value(a), 0, 9'007'199'254'740'991LL));
        else if (a == "--replay") o.replay = NonEmpty(a, r.Value(a));
        else if (a == "--record") o.record = NonEmpty(a, r.Value(a));
        else if (a == "--user-dir") o.userDir = NonEmpty(a, r.Value(a));
        else if (a == "--data-dir") o.dataDir = NonEmpty(a, r.Value(a));
        else if (a == "--log") o.logFile = NonEmpty(a, r.Value(a));
        else if (a == "--analytics") o.analyticsFile = NonEmpty(a, r.Value(a));
        else if (a == "--screenshot") o.screenshot = NonEmpty(a, r.Value(a));
        else if (a == "--renderer") o.renderer = NonEmpty(a, r.Value(a));
        else if (a == "--language") o.language = NonEmpty(a, r.Value(a));
        else if (a == "--ads") {
            o.ads = r.Value(a);
            // The match is exact, so "Ready" is refused.
            if (o.ads != "ready" && o.ads != "never")
                throw UsageError("option --ads: '" + o.ads + "' is not one of: ready, never");
        } else if (a == "--ads-timeout") {
            o.adsTimeout = ParseNumber(a, r.Value(a), 0, 1e7);
        } else {
            throw UsageError("unknown option '" + a + "'");
        }
    }
    // Both are optionals, so "--frames 0" counts as given and still clashes with --seconds.
    if (o.frames && o.seconds) throw UsageError("options --frames and --seconds cannot be used together");
    if (o.demo && !o.headless) throw UsageError("option --demo plays headless only (add --headless)");
    return o;
}

std::string Options::HelpText() {
    // Printed exactly as laid out here, line breaks and columns included. The defaults are written
    // by hand, so a change to one in Options, such as dt or seed, must be repeated in this text.
    return R"(Usage: splatform [options]

Opens the game in a window. With --headless the same game runs without a window,
sound or display, at a fixed frame time, for tests and tools.

  --headless            run without a window
  --scene NAME          start in scene NAME (default: Menu)
  --frames N            headless: run N frames, then exit
  --seconds S           headless: run S seconds of game time, then exit
  --dt S                headless: frame time in seconds (default 1/30)
  --seed N              seed of the random numbers (default 1)
  --replay FILE         feed timed input events from FILE (see README)
  --record FILE         window: record your input as a replay file
  --demo                headless: play every level that has a recorded solution
  --user-dir DIR        where preferences and analytics are kept
                        (default: $XDG_DATA_HOME/splatform or ~/.local/share/splatform)
  --data-dir DIR        the content folder (default: content/ next to the binary,
                        else ../share/splatform from the binary's folder)
  --log FILE            also write the game's log lines to FILE
  --analytics FILE      append analytics events to FILE (default: DIR/analytics.jsonl)
  --ads ready|never     the local stand-in of the video-ad service (default: ready)
  --ads-timeout S       seconds of game time before the hint button first shows
                        (default: the game's own, 120)
  --language CODE       the device language, e.g. en or ru (default: from the locale)
  --screenshot FILE     window: write a PNG after --frames N frames (default 1) and exit
  --renderer NAME       window: SDL render driver (opengl, opengles2, software)
  --fullscreen          window: start in full screen (F11 or Alt+Enter toggles)
  --help                print this text and exit
  --version             print the version and exit
)";
}

}  // namespace app
