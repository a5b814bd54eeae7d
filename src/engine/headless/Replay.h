// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One timed input event of a replay file. The text form, one event a line:
//
//   # comment
//   0.50 hold Right          an action (a virtual button) held from 0.5 s of game time
//   1.20 release Right
//   1.25 press Jump          held for exactly one frame
//   2.00 key Space down      a menu key: Left Right Up Down Space Enter Escape; down or up
//   3.00 down 960 540        pointer down at screen pixel (x, y), top-left origin
//   3.10 drag 990 540        ... moved while down
//   3.20 up 990 540          ... released
//   4.00 tap 200 900         down in this frame, up in the next
//
// A pointer action may end with a pointer id (default 0, the mouse); events apply at the
// first frame whose game time has reached their time, in file order. Pointer positions are
// pixels of a 1280 x 720 screen (the headless one); on a screen of another size they are
// scaled to it, so a replay recorded in a window plays the same headless.
struct ReplayEvent {
    enum class Kind { Hold, Release, Press, KeyDown, KeyUp, PointerDown, PointerDrag, PointerUp, Tap };
    double time = 0;
    Kind kind = Kind::Hold;
    std::string name;  // button or key name
    float x = 0, y = 0;
    int pointerId = 0;
    int line = 0;
};

inline constexpr float kReplayScreenWidth = 1280;
inline constexpr float kReplayScreenHeight = 720;
// What a replay may hold: times below about eleven days of play, lines and files of a size
// no hand-written or recorded replay comes near.
inline constexpr double kReplayMaxTime = 1e6;
inline constexpr size_t kReplayMaxLineBytes = 4096;
inline constexpr size_t kReplayMaxFileBytes = 16u << 20;

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ReplayError "FILE:LINE: what is wrong" at the first bad line. A UTF-8
// byte-order mark at the start is skipped.
std::vector<ReplayEvent> ParseReplay(std::istream& in, const std::string& label);
// Reads only a regular file (not a folder, device or FIFO) of at most kReplayMaxFileBytes;
// throws ReplayError "FILE: what is wrong" otherwise.
std::vector<ReplayEvent> LoadReplayFile(const std::string& path);
// The inverse of ParseReplay, for recording: times and positions written exactly (the
// shortest text that reads back as the same number).
std::string FormatReplayEvent(const ReplayEvent& e);

}  // namespace engine
