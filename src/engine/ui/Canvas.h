// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a screen-space user interface: its object covers the whole screen, and
// everything below it is laid out by UIRect in reference pixels.
//
// Scaling matches the height: the screen is always `referenceHeight` (1080) reference
// pixels high, and its width in reference pixels follows the aspect ratio (1920 at 16:9,
// 2400 at 20:9, 1440 at 4:3). So a button of 130 reference pixels is the same share of
// the screen's height on every device, and elements anchored to the sides stay at the
// sides on wide phones instead of being cut off or letterboxed.
//
// A window narrower than `minReferenceWidth` (1440, 4:3) is scaled by its width instead, so
// the screen is still that many reference pixels wide and taller than 1080: nothing laid out
// for a 4:3 screen is cut off at the sides on a square or upright window.
//
// Canvases are drawn in rising sortingOrder (equal orders in hierarchy order); the one
// drawn last is the first to be offered a pointer. The object's own transform is not
// used: a canvas always fills the screen.
class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kMinReferenceWidth = 1440;

    int sortingOrder = 0;
    float referenceHeight = kReferenceHeight;
    float minReferenceWidth = kMinReferenceWidth;  // 0: the height alone decides

    // Screen pixels per reference pixel.
    float ScaleFactor(Vec2 screenSizePx) const {
        if (referenceHeight <= 0) return 1.0f;
        const float byHeight = screenSizePx.y / referenceHeight;
        if (minReferenceWidth <= 0) return byHeight;
        const float byWidth = screenSizePx.x / minReferenceWidth;
        return byWidth < byHeight ? byWidth : byHeight;
    }
};

}  // namespace engine
