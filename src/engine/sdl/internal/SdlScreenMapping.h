// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include "engine/core/Math.h"

namespace engine {

// Turns SDL's event coordinates into screen pixels of the drawing resolution (origin at
// the top left, as PointerInput wants them). The window may be HiDPI, letterboxed, or drawn
// at a lowered resolution and scaled up: this accounts for all of it.
class SdlScreenMapping {
public:
    SdlScreenMapping() = default;
    // `window` is the window's size in SDL's window coordinates; `view` the rectangle of
    // the window (same coordinates) the picture fills; `screen` the drawing resolution.
    SdlScreenMapping(Vec2 window, SDL_FRect view, Vec2 screen) : window_(window), view_(view), screen_(screen) {}

    // Mouse events: event.motion.x / event.button.x are window coordinates.
    Vec2 FromWindow(float x, float y) const {
        if (view_.w <= 0 || view_.h <= 0) return {x, y};
        return {(x - view_.x) * screen_.x / view_.w, (y - view_.y) * screen_.y / view_.h};
    }
    // Touch events: event.tfinger.x / y are fractions 0..1 of the window.
    Vec2 FromFinger(float fx, float fy) const { return FromWindow(fx * window_.x, fy * window_.y); }
    Vec2 ScreenSize() const { return screen_; }

private:
    Vec2 window_{1280, 720};
    SDL_FRect view_{0, 0, 1280, 720};
    Vec2 screen_{1280, 720};
};

}  // namespace engine
