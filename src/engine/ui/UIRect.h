// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The rectangle of a UI element inside its parent's rectangle, in reference pixels
// (y up), the way anchor-based layouts work:
//   - anchorMin / anchorMax: fractions (0..1) of the parent's rectangle. Equal anchors
//     pin a point; different ones stretch the element with the parent.
//   - sizeDelta: the element's size minus the anchors' span (so with pinned anchors it is
//     simply the size).
//   - pivot: the point of the element (fractions of its own size) that is placed, and
//     about which its transform's scale works.
//   - anchoredPosition: where the pivot lies relative to the anchors' point (the anchors
//     interpolated by the pivot).
//
// The object's transform local position is added to anchoredPosition, in the same
// reference pixels, and its local scale scales the element and its children about the
// pivot. That is how game code moves UI (a window sliding 1080 units down from above the
// screen) without touching the layout the content gave it. Rotation is not laid out.
//
// An object under a canvas that has no UIRect fills its parent's rectangle (moved and
// scaled by its transform in the same way).
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    // Pins the element: both anchors at `anchor`, pivot there too, the given size.
    void Pin(Vec2 anchor, Vec2 size, Vec2 position = {}) {
        anchorMin = anchorMax = pivot = anchor;
        sizeDelta = size;
        anchoredPosition = position;
    }
    // Stretches the element over its parent, inset by nothing.
    void Fill() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace engine
