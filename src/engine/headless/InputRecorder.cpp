#include "engine/headless/InputRecorder.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {
constexpr const char* kKeyNames[] = {"Left", "Right", "Up", "Down", "Space", "Enter", "Escape"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

InputRecorder::InputRecorder(const std::string& path)
    : EngineSystem(SystemPhase::InputRecording), out_(path, std::ios::out | std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot open '" + path + "' to record the replay");
    out_ << "# recorded replay: time in seconds of game time, then the action\n";
}

void InputRecorder::Write(double time, const std::string& action) {
    std::ostringstream line;
    line << std::fixed << std::setprecision(3) << time << ' ' << action << '\n';
    out_ << line.str() << std::flush;
}

void InputRecorder::OnInput(Engine& engine) {
    const Input& in = engine.GetInput();
    // Down to the millisecond the file keeps: rounded up, an event would wait for the
    // next frame when it is replayed (0.0667 written as 0.067 is not reached at 0.0667).
    const double t = std::floor(engine.GetTime().time * 1000.0) / 1000.0;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const bool held = in.GetKey(static_cast<Key>(k));
        const std::string key = std::string("key ") + kKeyNames[k];
        if (held != keys_[k]) {
            Write(t, key + (held ? " down" : " up"));
        } else if (!held && in.GetKeyDown(static_cast<Key>(k))) {
            // Pressed and let go between two frames (a quick tap): the game saw it go
            // down, so the replay must too. Both lines land in one frame, as they came.
            Write(t, key + " down");
            Write(t, key + " up");
        }
        keys_[k] = held;
    }
    for (const std::string& name : in.ButtonNames()) {
        const bool held = in.HeldBy(name, Input::kGamepadSource);
        bool& was = gamepadButtons_[name];
        if (held != was) Write(t, (held ? "hold " : "release ") + name);
        was = held;
    }
    for (const PointerInput& p : const_cast<Input&>(in).PendingPointers()) {
        ReplayEvent e;
        e.time = t;
        e.kind = p.phase == PointerInput::Phase::Down ? ReplayEvent::Kind::PointerDown
                 : p.phase == PointerInput::Phase::Drag ? ReplayEvent::Kind::PointerDrag
                                                       : ReplayEvent::Kind::PointerUp;
        // This screen's pixels -> replay pixels (1280 x 720).
        Vec2 size{kReplayScreenWidth, kReplayScreenHeight};
        if (const GraphicsDevice* device = engine.FindSystem<GraphicsDevice>()) size = device->ScreenSize();
        e.x = p.screenPosition.x * kReplayScreenWidth / size.x;
        e.y = p.screenPosition.y * kReplayScreenHeight / size.y;
        e.pointerId = p.pointerId;
        out_ << FormatReplayEvent(e) << '\n' << std::flush;
    }
}

}  // namespace engine
