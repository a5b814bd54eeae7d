// SPDX-License-Identifier: MIT
#include "engine/headless/Replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/FloatChars.h"
#include "engine/core/Input.h"

namespace engine {

namespace {

// Turns replay text into a list of events ordered by time, and turns a single event back into
// text. LoadReplayFile reads a whole regular file into memory under a size cap and hands it to
// ParseReplay, which takes bounded lines from ReadLine, splits them into words and checks the
// words as it fills an event. The first bad line ends the parse with a ReplayError thrown by Fail,
// so a caller gets the complete list or nothing. FormatReplayEvent writes the same grammar, with
// Exact producing its times and positions.
[[noreturn]] void Fail(const std::string& label, int line, const std::string& what) {
    throw ReplayError(label + ":" + std::to_string(line) + ": " + what);
}

// A word of the file as a message shows it: control bytes escaped, long words cut, so a
// hostile line cannot garble or flood the terminal.
std::string Shown(std::string_view word) {
    constexpr size_t kMaxShown = 40;
    std::string out;
    // The cut counts bytes of the word, not of the output: 40 control bytes still come out as 160
    // characters.
    for (size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
        // Without the cast, a byte of 0x80 or more would be negative where char is signed, pass
        // the test for control bytes and be escaped, making UTF-8 words unreadable.
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    if (word.size() > kMaxShown) out += "...";
    return out;
}

// The number must fill the whole word, so "1.5s" fails at the "s". The finite check matters to the
// caller's range tests: a NaN is neither below 0 nor at or above the limit, so it would pass both.
bool ToDouble(const std::string& s, double& out) {
    auto [end, ec] = FloatFromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ToFloat(const std::string& s, float& out) {
    auto [end, ec] = FloatFromChars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A number too big for int, such as 99999999999, is refused rather than wrapped. A minus sign is
// accepted here, so the caller tests the sign.
bool ToInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The shortest text that reads back as the same value.
template <typename T>
std::string Exact(T v) {
    char text[64];
    auto [end, ec] = FloatToChars(text, text + sizeof text, double(v), std::chars_format::fixed);
    // Fixed notation can outgrow the buffer: 1e-70 needs 72 characters. The second call names no
    // format, which leaves room for an exponent.
    if (ec != std::errc()) end = FloatToChars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

constexpr std::string_view kButtons[] = {"Left", "Right", "Jump"};

bool IsButton(std::string_view name) {
    for (std::string_view b : kButtons)
        if (b == name) return true;
    return false;
}

// One line of at most kReplayMaxLineBytes; false at the end of the input.
enum class LineRead { Line, End, TooLong };
// Reads straight from the stream buffer, so the result, not the stream's own state flags, tells
// the caller when to stop. The newline is consumed but not stored.
LineRead ReadLine(std::istream& in, std::string& text) {
    text.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::End;
    bool any = false;
    for (;;) {
        const int c = buf->sbumpc();
        // A last line without a newline still counts as a line, while a file that ends in a
        // newline yields no extra empty one.
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n') return LineRead::Line;
        // Tested before the byte is stored, so 4096 bytes pass and one more does not. The rest of
        // a long line stays unread, so the caller must not go on reading; ParseReplay throws.
        if (text.size() >= kReplayMaxLineBytes) return LineRead::TooLong;
        text.push_back(char(c));
    }
}

}  // namespace

std::vector<ReplayEvent> ParseReplay(std::istream& in, const std::string& label) {
    std::vector<ReplayEvent> events;
    std::string text;
    int lineNo = 0;
    double lastTime = 0;
    for (LineRead r; (r = ReadLine(in, text)) != LineRead::End;) {
        // Blank and comment lines count too, so the number in a message matches what an editor
        // shows.
        ++lineNo;
        if (r == LineRead::TooLong)
            Fail(label, lineNo, "the line is longer than " + std::to_string(kReplayMaxLineBytes) + " bytes");
        // A byte-order mark, as some editors write, is not part of the first line.
        if (lineNo == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        // Splitting at whitespace also drops the carriage return of a CRLF line ending.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        ReplayEvent e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time) || e.time < 0)
            Fail(label, lineNo, "'" + Shown(w[0]) + "' is not a time in seconds");
        if (e.time >= kReplayMaxTime)
            Fail(label, lineNo, "time " + Shown(w[0]) + " is not below " + Exact(kReplayMaxTime) + " seconds");
        // Equal times pass, so several events can share one instant. ReplayInput relies on this
        // order: it stops at the first event that is not yet due, and its EndTime takes the last
        // one.
        if (e.time < lastTime) Fail(label, lineNo, "time " + Shown(w[0]) + " goes back before the previous event");
        lastTime = e.time;
        if (w.size() < 2) Fail(label, lineNo, "an action is missing after the time");
        const std::string& verb = w[1];
        // The limits count all words, time and verb included: "1.25 press Jump" is 3. As Fail
        // throws, the indexing of w after this check stays in range.
        auto need = [&](size_t min, size_t max, const char* form) {
            if (w.size() < min || w.size() > max) Fail(label, lineNo, "expected: TIME " + std::string(form));
        };
        if (verb == "hold" || verb == "release" || verb == "press") {
            need(3, 3, (verb + " BUTTON").c_str());
            if (!IsButton(w[2])) Fail(label, lineNo, "unknown button '" + Shown(w[2]) + "' (Left Right Jump)");
            e.kind = verb == "hold" ? ReplayEvent::Kind::Hold
                     : verb == "release" ? ReplayEvent::Kind::Release
                                         : ReplayEvent::Kind::Press;
            e.name = w[2];
        } else if (verb == "key") {
            need(4, 4, "key NAME down|up");
            // The key found here only proves the name valid; the event keeps the name, and
            // ReplayInput looks it up again.
            Key k;
            if (!KeyFromName(w[2], k))
                Fail(label, lineNo, "unknown key '" + Shown(w[2]) + "' (Left Right Up Down Space Enter Escape A D W)");
            if (w[3] != "down" && w[3] != "up") Fail(label, lineNo, "'" + Shown(w[3]) + "' is neither down nor up");
            e.kind = w[3] == "down" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
            e.name = w[2];
        } else if (verb == "down" || verb == "drag" || verb == "up" || verb == "tap") {
            need(4, 5, (verb + " X Y [ID]").c_str());
            if (!ToFloat(w[2], e.x) || !ToFloat(w[3], e.y)) Fail(label, lineNo, "pointer position must be two numbers");
            // With four words the id is not parsed and keeps its default of 0.
            if (w.size() == 5 && (!ToInt(w[4], e.pointerId) || e.pointerId < 0))
                Fail(label, lineNo, "'" + Shown(w[4]) + "' is not a pointer id (a whole number, 0 or more)");
            e.kind = verb == "down" ? ReplayEvent::Kind::PointerDown
                     : verb == "drag" ? ReplayEvent::Kind::PointerDrag
                     : verb == "up"   ? ReplayEvent::Kind::PointerUp
                                      : ReplayEvent::Kind::Tap;
        } else {
            Fail(label, lineNo, "unknown action '" + Shown(verb) + "' (hold release press key down drag up tap)");
        }
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<ReplayEvent> LoadReplayFile(const std::string& path) {
    // The return type exists only so that callers can write "return fail(...)"; the body always
    // throws.
    auto fail = [&](const std::string& what) -> std::vector<ReplayEvent> {
        throw ReplayError(path + ": " + what);
    };
    // Non-blocking, so that a FIFO cannot hold the start; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(std::string("cannot open the replay file (") + std::strerror(errno) + ")");
    // Zeroed so that the folder test below has a defined mode to read even if fstat fails.
    struct stat st {};
    // Checks the open descriptor rather than the path, so the file tested is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "is a folder, not a replay file" : "is not a regular file");
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied before close, which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return fail("cannot read the replay file (" + why + ")");
        }
        if (n == 0) break;
        // Counts the bytes really read, so a file that grows during the read is still stopped.
        // Exactly 16 MiB passes.
        if (text.size() + size_t(n) > kReplayMaxFileBytes) {
            ::close(fd);
            return fail("the replay file is larger than " + std::to_string(kReplayMaxFileBytes / (1024 * 1024)) +
                        " MiB");
        }
        text.append(buf, size_t(n));
    }
    ::close(fd);
    std::istringstream in(text);
    return ParseReplay(in, path);
}

std::string FormatReplayEvent(const ReplayEvent& e) {
    std::string s = Exact(e.time) + ' ';
    auto at = [&](const char* verb) { s += std::string(verb) + ' ' + Exact(e.x) + ' ' + Exact(e.y); };
    switch (e.kind) {
        case ReplayEvent::Kind::Hold: s += "hold " + e.name; break;
        case ReplayEvent::Kind::Release: s += "release " + e.name; break;
        case ReplayEvent::Kind::Press: s += "press " + e.name; break;
        case ReplayEvent::Kind::KeyDown: s += "key " + e.name + " down"; break;
        case ReplayEvent::Kind::KeyUp: s += "key " + e.name + " up"; break;
        case ReplayEvent::Kind::PointerDown: at("down"); break;
        case ReplayEvent::Kind::PointerDrag: at("drag"); break;
        case ReplayEvent::Kind::PointerUp: at("up"); break;
        case ReplayEvent::Kind::Tap: at("tap"); break;
    }
    // Relies on the order of Kind: the four pointer kinds come last, so a new kind without a
    // position must go before PointerDown. An id of 0 is left out because the parser assumes it.
    const bool pointer = e.kind >= ReplayEvent::Kind::PointerDown;
    if (pointer && e.pointerId != 0) s += ' ' + std::to_string(e.pointerId);
    // The source line number is not written, and no newline is added.
    return s;
}

}  // namespace engine
