// SPDX-License-Identifier: MIT
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// Where a UI element lies on the screen, in pixels of the drawing resolution, with the
// origin at the top left and y growing downwards (the way the window draws and the way
// PointerInput reports positions). `scale` turns reference pixels (the 1080-high design
// space) into screen pixels for this element, its own and its parents' scales included:
// a label's fontSize times `scale` is its size in screen pixels.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    float scale = 1;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // Grown by `px` screen pixels on every side (never below zero size).
    ScreenRect Expanded(float px) const {
        ScreenRect r = *this;
        r.x -= px;
        r.y -= px;
        r.w = std::max(0.0f, w + 2 * px);
        r.h = std::max(0.0f, h + 2 * px);
        return r;
    }
};

}  // namespace engine
