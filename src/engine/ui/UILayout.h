// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class Canvas;
class SceneObject;

// Layout of screen-space UI: pure functions of the objects' UIRects and transforms and
// the screen's size, so the renderer, the pointer router and tests all see one layout.

// The canvas `object` belongs to: its own, else its nearest ancestor's; null when none.
Canvas* FindCanvas(const SceneObject& object);

// Where `object` lies on a screen of `screenSizePx` pixels (see ScreenRect). An object
// under no canvas gets an empty rectangle at (0, 0).
ScreenRect LayoutRect(const SceneObject& object, Vec2 screenSizePx);

struct UIElement {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    ScreenRect rect;
};

// Every active object under an active and enabled canvas, in drawing order, back to
// front: canvases by rising sortingOrder (equal ones in hierarchy order), and within a
// canvas parents before their children and earlier siblings before later ones. A nested
// canvas is a canvas of its own, placed by its own sortingOrder. Hit tests walk the list
// from the end, so what is drawn on top takes the pointer.
std::vector<UIElement> CollectUIElements(const std::vector<std::shared_ptr<SceneObject>>& roots,
                                         Vec2 screenSizePx);

// The screen point of the element's pivot, in pixels with the origin at the bottom left
// (as PointerEvent::screenPosition).
Vec2 ScreenPointOf(const SceneObject& object, Vec2 screenSizePx);

// Moves the element, through its transform's local position, so that its pivot lies at
// `screenPoint` (pixels, origin at the bottom left). A crosshair that follows a finger
// is placed this way. Does nothing for a canvas's own object or an object under no canvas.
void MoveToScreenPoint(SceneObject& object, Vec2 screenPoint, Vec2 screenSizePx);

}  // namespace engine
