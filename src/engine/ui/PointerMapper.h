// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

// Turns mouse and touch events into the frame's pointer actions (Input::PendingPointers),
// with positions in pixels of the drawing resolution, origin at the top left (what
// SdlScreenMapping gives). The mouse is pointer 0; each finger gets the smallest free id
// from 1 up for as long as it touches, so ids stay small and Input can use them as holders
// of virtual buttons. Moves are passed on only while the mouse button or finger is down;
// the mouse's place is kept whether pressed or not (Input::MousePosition).
//
// The window should switch off SDL's mouse events made up from touches
// (SDL_HINT_TOUCH_MOUSE_EVENTS "0"), or a finger would count twice.
class PointerMapper {
public:
    static constexpr int kMouseId = 0;

    // The primary (left) mouse button only.
    void MouseButton(Input& input, bool down, Vec2 px);
    void MouseMotion(Input& input, Vec2 px);
    void FingerDown(Input& input, std::int64_t finger, Vec2 px);
    void FingerMotion(Input& input, std::int64_t finger, Vec2 px);
    void FingerUp(Input& input, std::int64_t finger, Vec2 px);
    // Every pointer that is down goes up where it last was (the window lost the focus).
    void CancelAll(Input& input);

private:
    struct Down {
        int id;
        Vec2 last;
    };
    int FreeFingerId() const;
    static void Push(Input& input, PointerInput::Phase phase, int id, Vec2 px);

    bool mouseDown_ = false;
    Vec2 mouseLast_;
    std::map<std::int64_t, Down> fingers_;
};

}  // namespace engine
