// SPDX-License-Identifier: MIT
#include "engine/headless/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {
constexpr const char* kKeyNames[] = {"Left", "Right", "Up", "Down", "Space", "Enter", "Escape", "Tab", "Shift", "R"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

InputRecorder::InputRecorder(const std::string& path)
    : EngineSystem(SystemPhase::InputRecording), path_(path), out_(path, std::ios::out | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot open '" + path + "' to record the replay (" + std::strerror(errno) + ")");
    out_ << "# recorded replay: time in seconds of game time, then the action\n";
}

void InputRecorder::Write(const ReplayEvent& e) {
    if (failed_) return;
    out_ << FormatReplayEvent(e) << '\n' << std::flush;
    if (!out_) {
        failed_ = true;
        std::cerr << "splatform: cannot write the recording '" << path_ << "' (" << std::strerror(errno)
                  << "); the rest of this session is not recorded\n"
                  << std::flush;
    }
}

// Each change the sources fed in this frame, in the order it came, at the frame's own game
// time written exactly: replayed, it lands in the same frame and in the same order, so a
// tap shorter than a frame is a tap again.
void InputRecorder::OnInput(Engine& engine) {
    const Input& in = engine.GetInput();
    const double t = engine.GetTime().time;
    for (const InputChange& c : in.Changes()) {
        ReplayEvent e;
        e.time = t;
        if (c.kind == InputChange::Kind::Key) {
            e.kind = c.held ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
            e.name = kKeyNames[static_cast<int>(c.key)];
        } else if (c.source == Input::kKeyboardSource || c.source == Input::kGamepadSource ||
                   c.source == Input::kReplaySource) {
            // Written as the actions they hold, not the keys, so the recording plays the same
            // under any binding. Buttons held by pointers come again from the on-screen
            // controls the recorded pointer actions press.
            e.kind = c.held ? ReplayEvent::Kind::Hold : ReplayEvent::Kind::Release;
            e.name = c.button;
        } else {
            continue;
        }
        Write(e);
    }
    // This screen's pixels -> replay pixels (1280 x 720).
    Vec2 size{kReplayScreenWidth, kReplayScreenHeight};
    if (const GraphicsDevice* device = engine.FindSystem<GraphicsDevice>()) size = device->ScreenSize();
    for (const PointerInput& p : in.PendingPointers()) {
        ReplayEvent e;
        e.time = t;
        e.kind = p.phase == PointerInput::Phase::Down ? ReplayEvent::Kind::PointerDown
                 : p.phase == PointerInput::Phase::Drag ? ReplayEvent::Kind::PointerDrag
                                                       : ReplayEvent::Kind::PointerUp;
        e.x = p.screenPosition.x * kReplayScreenWidth / size.x;
        e.y = p.screenPosition.y * kReplayScreenHeight / size.y;
        e.pointerId = p.pointerId;
        Write(e);
    }
}

}  // namespace engine
