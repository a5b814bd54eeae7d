// SPDX-License-Identifier: MIT
#include "engine/ui/PointerMapper.h"

#include <set>

namespace engine {

// Queues mouse and finger events as pointer actions for the frame, in order of arrival. The mouse
// flag and the finger map remember what is down and where it last was, which filters out moves and
// ups without a down and lets CancelAll end everything still pressed.
void PointerMapper::Push(Input& input, PointerInput::Phase phase, int id, Vec2 px) {
    input.PendingPointers().push_back({phase, id, px});
}

void PointerMapper::MouseButton(Input& input, bool down, Vec2 px) {
    input.SetMousePosition(px);
    // A repeated state queues nothing, though the mouse position above is still updated.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    mouseLast_ = px;
    Push(input, down ? PointerInput::Phase::Down : PointerInput::Phase::Up, kMouseId, px);
}

void PointerMapper::MouseMotion(Input& input, Vec2 px) {
    input.SetMousePosition(px);
    if (!mouseDown_) return;
    mouseLast_ = px;
    Push(input, PointerInput::Phase::Drag, kMouseId, px);
}

int PointerMapper::FreeFingerId() const {
    std::set<int> used;
    for (const auto& [finger, d] : fingers_) used.insert(d.id);
    // With ids 1 and 3 in use the loop stops at 2; 0 is skipped because it is the mouse.
    int id = 1;
    while (used.count(id)) ++id;
    return id;
}

void PointerMapper::FingerDown(Input& input, std::int64_t finger, Vec2 px) {
    if (fingers_.count(finger)) FingerUp(input, finger, px);  // a lost up event
    const int id = FreeFingerId();
    fingers_[finger] = {id, px};
    Push(input, PointerInput::Phase::Down, id, px);
}

void PointerMapper::FingerMotion(Input& input, std::int64_t finger, Vec2 px) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second.last = px;
    Push(input, PointerInput::Phase::Drag, it->second.id, px);
}

void PointerMapper::FingerUp(Input& input, std::int64_t finger, Vec2 px) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Copied out first, since erasing the entry invalidates the iterator.
    const int id = it->second.id;
    fingers_.erase(it);
    Push(input, PointerInput::Phase::Up, id, px);
}

void PointerMapper::CancelAll(Input& input) {
    // Going through MouseButton also clears mouseDown_, so a later real release queues no second
    // Up.
    if (mouseDown_) MouseButton(input, false, mouseLast_);
    for (const auto& [finger, d] : fingers_) Push(input, PointerInput::Phase::Up, d.id, d.last);
    fingers_.clear();
}

}  // namespace engine
