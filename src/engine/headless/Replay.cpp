#include "engine/headless/Replay.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "engine/core/Input.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& label, int line, const std::string& what) {
    throw ReplayError(label + ":" + std::to_string(line) + ": " + what);
}

bool ToDouble(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::vector<ReplayEvent> ParseReplay(std::istream& in, const std::string& label) {
    std::vector<ReplayEvent> events;
    std::string text;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        ReplayEvent e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time) || e.time < 0) Fail(label, lineNo, "'" + w[0] + "' is not a time in seconds");
        if (e.time < lastTime) Fail(label, lineNo, "time " + w[0] + " goes back before the previous event");
        lastTime = e.time;
        if (w.size() < 2) Fail(label, lineNo, "an action is missing after the time");
        const std::string& verb = w[1];
        auto need = [&](size_t min, size_t max, const char* form) {
            if (w.size() < min || w.size() > max) Fail(label, lineNo, "expected: TIME " + std::string(form));
        };
        if (verb == "hold" || verb == "release" || verb == "press") {
            need(3, 3, (verb + " BUTTON").c_str());
            e.kind = verb == "hold" ? ReplayEvent::Kind::Hold
                     : verb == "release" ? ReplayEvent::Kind::Release
                                         : ReplayEvent::Kind::Press;
            e.name = w[2];
        } else if (verb == "key") {
            need(4, 4, "key NAME down|up");
            Key k;
            if (!KeyFromName(w[2], k)) Fail(label, lineNo, "unknown key '" + w[2] + "' (Left Right Up Down Space Enter Escape A D W)");
            if (w[3] != "down" && w[3] != "up") Fail(label, lineNo, "'" + w[3] + "' is neither down nor up");
            e.kind = w[3] == "down" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
            e.name = w[2];
        } else if (verb == "down" || verb == "drag" || verb == "up" || verb == "tap") {
            need(4, 5, (verb + " X Y [ID]").c_str());
            double x, y;
            if (!ToDouble(w[2], x) || !ToDouble(w[3], y)) Fail(label, lineNo, "pointer position must be two numbers");
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
            if (w.size() == 5 && (!ToInt(w[4], e.pointerId) || e.pointerId < 0))
                Fail(label, lineNo, "'" + w[4] + "' is not a pointer id (a whole number, 0 or more)");
            e.kind = verb == "down" ? ReplayEvent::Kind::PointerDown
                     : verb == "drag" ? ReplayEvent::Kind::PointerDrag
                     : verb == "up"   ? ReplayEvent::Kind::PointerUp
                                      : ReplayEvent::Kind::Tap;
        } else {
            Fail(label, lineNo, "unknown action '" + verb + "' (hold release press key down drag up tap)");
        }
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<ReplayEvent> LoadReplayFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ReplayError(path + ": cannot open the replay file");
    return ParseReplay(in, path);
}

std::string FormatReplayEvent(const ReplayEvent& e) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(3) << e.time << ' ';
    s.unsetf(std::ios::fixed);
    switch (e.kind) {
        case ReplayEvent::Kind::Hold: s << "hold " << e.name; break;
        case ReplayEvent::Kind::Release: s << "release " << e.name; break;
        case ReplayEvent::Kind::Press: s << "press " << e.name; break;
        case ReplayEvent::Kind::KeyDown: s << "key " << e.name << " down"; break;
        case ReplayEvent::Kind::KeyUp: s << "key " << e.name << " up"; break;
        case ReplayEvent::Kind::PointerDown: s << "down " << e.x << ' ' << e.y; break;
        case ReplayEvent::Kind::PointerDrag: s << "drag " << e.x << ' ' << e.y; break;
        case ReplayEvent::Kind::PointerUp: s << "up " << e.x << ' ' << e.y; break;
        case ReplayEvent::Kind::Tap: s << "tap " << e.x << ' ' << e.y; break;
    }
    const bool pointer = e.kind >= ReplayEvent::Kind::PointerDown;
    if (pointer && e.pointerId != 0) s << ' ' << e.pointerId;
    return s.str();
}

}  // namespace engine
