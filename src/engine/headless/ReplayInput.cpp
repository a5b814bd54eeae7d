// SPDX-License-Identifier: MIT
#include "engine/headless/ReplayInput.h"

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

namespace {

// Replay pixels (1280 x 720) -> this screen's pixels.
Vec2 ToScreen(Engine& engine, float x, float y) {
    const GraphicsDevice* device = engine.FindSystem<GraphicsDevice>();
    // With no graphics device there is no size to scale to, so replay pixels pass through as they
    // are.
    if (!device) return {x, y};
    const Vec2 size = device->ScreenSize();
    // Each axis scales by itself: on a 2560 x 1440 screen, (960, 540) becomes (1920, 1080).
    return {x * size.x / kReplayScreenWidth, y * size.y / kReplayScreenHeight};
}

}  // namespace

// First ends what the previous call's presses and taps began, then applies the events now due.
// Emptying the queues after the loop instead would undo a press in the frame that made it. With
// this order, a button released here and pressed again in the same frame ends up down.
void ReplayInput::OnInput(Engine& engine) {
    Input& in = engine.GetInput();
    for (auto& name : releaseNextFrame_) in.SetButton(name, Input::kReplaySource, false);
    releaseNextFrame_.clear();
    for (auto& e : pointerUpNextFrame_)
        in.PendingPointers().push_back({PointerInput::Phase::Up, e.pointerId, ToScreen(engine, e.x, e.y)});
    pointerUpNextFrame_.clear();

    // The small margin forgives rounding in the clock: at 0.2999999999 an event timed 0.3 still
    // fires.
    const double now = engine.GetTime().time + 1e-9;
    // One long frame may apply several events. next_ only moves forward, so none is applied twice.
    for (; next_ < events_.size() && events_[next_].time <= now; ++next_) {
        const ReplayEvent& e = events_[next_];
        Key key;
        switch (e.kind) {
            case ReplayEvent::Kind::Hold: in.SetButton(e.name, Input::kReplaySource, true); break;
            case ReplayEvent::Kind::Release: in.SetButton(e.name, Input::kReplaySource, false); break;
            case ReplayEvent::Kind::Press:
                in.SetButton(e.name, Input::kReplaySource, true);
                releaseNextFrame_.push_back(e.name);
                break;
            case ReplayEvent::Kind::KeyDown:
                if (KeyFromName(e.name, key)) in.SetKey(key, true);
                break;
            case ReplayEvent::Kind::KeyUp:
                if (KeyFromName(e.name, key)) in.SetKey(key, false);
                break;
            case ReplayEvent::Kind::PointerDown:
                in.PendingPointers().push_back({PointerInput::Phase::Down, e.pointerId, ToScreen(engine, e.x, e.y)});
                break;
            case ReplayEvent::Kind::PointerDrag:
                in.PendingPointers().push_back({PointerInput::Phase::Drag, e.pointerId, ToScreen(engine, e.x, e.y)});
                break;
            case ReplayEvent::Kind::PointerUp:
                in.PendingPointers().push_back({PointerInput::Phase::Up, e.pointerId, ToScreen(engine, e.x, e.y)});
                break;
            case ReplayEvent::Kind::Tap:
                in.PendingPointers().push_back({PointerInput::Phase::Down, e.pointerId, ToScreen(engine, e.x, e.y)});
                // Queued in replay pixels, so the release is scaled to the screen size of its own
                // frame.
                pointerUpNextFrame_.push_back(e);
                break;
        }
    }
}

}  // namespace engine
