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
// Canvases are drawn in rising sortingOrder (equal orders in hierarchy order); the one
// drawn last is the first to be offered a pointer. The object's own transform is not
// used: a canvas always fills the screen.
class Canvas : public Component {
public:
    static constexpr float kReferenceHeight = 1080;

    int sortingOrder = 0;
    float referenceHeight = kReferenceHeight;

    // Screen pixels per reference pixel.
    float ScaleFactor(Vec2 screenSizePx) const {
        return referenceHeight > 0 ? screenSizePx.y / referenceHeight : 1.0f;
    }
    // The screen's size in reference pixels.
    Vec2 ReferenceSize(Vec2 screenSizePx) const {
        const float s = ScaleFactor(screenSizePx);
        return s > 0 ? Vec2{screenSizePx.x / s, screenSizePx.y / s} : Vec2{};
    }
};

}  // namespace engine
