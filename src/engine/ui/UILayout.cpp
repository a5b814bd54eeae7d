// SPDX-License-Identifier: MIT
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// A laid-out rectangle in screen pixels with the origin at the bottom left and y up (the
// layout's own space), and the screen pixels per reference pixel on each axis.
struct Frame {
    Vec2 min;
    Vec2 size;
    Vec2 scale{1, 1};
};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// A canvas covers the whole screen: its object's transform and UIRect are not read, and one factor
// serves both axes.
Frame CanvasFrame(const Canvas& canvas, Vec2 screen) {
    const float s = canvas.ScaleFactor(screen);
    return {{0, 0}, screen, {s, s}};
}

// Anchors are taken in the parent's pixels, offsets and sizeDelta in reference pixels times the
// parent's scale. Under a 1000 x 500 parent at (0, 0) with scale 2, a rect with centred anchors
// and pivot, sizeDelta 100 x 100 and anchoredPosition (10, 0) gets its pivot at (520, 250), size
// 200 x 200 and min (420, 150).
Frame ChildFrame(const Frame& parent, const SceneObject& object) {
    // Stands in for a missing UIRect. Fill leaves the pivot at its default centre, so such an
    // object scales about its middle.
    UIRect fill;
    fill.Fill();
    const Ref<UIRect> own = object.GetComponent<UIRect>();
    const UIRect& r = own ? *own : fill;

    const Vec3 local = object.transform.LocalPosition();
    const Vec3 scale = object.transform.LocalScale();
    // The sign of a scale is dropped: a mirrored element takes the same rectangle as an unmirrored
    // one.
    const Vec2 k{std::fabs(scale.x), std::fabs(scale.y)};

    const Vec2 boxMin = parent.min + Mul(parent.size, r.anchorMin);
    const Vec2 span = Mul(parent.size, r.anchorMax - r.anchorMin);
    const Vec2 anchorPoint = boxMin + Mul(span, r.pivot);
    // The offset uses the parent's scale without k, so an object's own scale never shifts its
    // pivot.
    const Vec2 pivotAt = anchorPoint + Mul(r.anchoredPosition + local.xy(), parent.scale);

    Vec2 size = Mul(span + Mul(r.sizeDelta, parent.scale), k);
    // A negative sizeDelta insets a stretched element and can exceed the span: 100 pixels with
    // -150 at scale 1 would give -50, which becomes 0.
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    // The corner is found from the clamped size, which keeps the pivot in place. The scale handed
    // on includes k, so scales multiply down the tree.
    return {pivotAt - Mul(r.pivot, size), size, Mul(parent.scale, k)};
}

// Flips y to a top-left origin: on a 720 pixel high screen, a frame with min.y 100 and height 50
// has its top at 570. The one scale a ScreenRect carries is the vertical one.
ScreenRect ToScreenRect(const Frame& f, Vec2 screen) {
    return {f.min.x, screen.y - (f.min.y + f.size.y), f.size.x, f.size.y, f.scale.y};
}

// The frame of `object` and of its parent; false when it is under no canvas.
bool FrameOf(const SceneObject& object, Vec2 screen, Frame& out, Frame* parentOut = nullptr) {
    std::vector<const SceneObject*> chain;  // object first, up to the canvas's object
    const Canvas* canvas = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        chain.push_back(o);
        // The nearest canvas ends the climb even when it is disabled; only CollectUIElements looks
        // at active and enabled states.
        if (auto c = o->GetComponent<Canvas>()) {
            canvas = c.Get();
            break;
        }
    }
    if (!canvas) return false;
    Frame f = CanvasFrame(*canvas, screen);
    Frame parent = f;
    // Walks down from the canvas, skipping its own object, which CanvasFrame has covered. When
    // `object` is the canvas's object the loop does not run, and the parent frame equals its own.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        parent = f;
        f = ChildFrame(f, **it);
    }
    out = f;
    if (parentOut) *parentOut = parent;
    return true;
}

struct CanvasEntry {
    Canvas* canvas;
    SceneObject* object;
};

void FindCanvases(SceneObject& o, std::vector<CanvasEntry>& out) {
    // An inactive object hides its whole subtree, while a disabled canvas is merely not listed:
    // the canvases nested below it are still found.
    if (!o.ActiveInHierarchy()) return;
    if (auto c = o.GetComponent<Canvas>(); c && c->enabled) out.push_back({c.Get(), &o});
    for (auto& child : o.Children()) FindCanvases(*child, out);
}

void AddSubtree(SceneObject& o, const Frame& parent, Canvas* canvas, Vec2 screen, std::vector<UIElement>& out) {
    for (auto& child : o.Children()) {
        // A nested canvas is skipped even when disabled, so its children do not fall back to the
        // outer canvas.
        if (!child->ActiveInHierarchy() || child->GetComponent<Canvas>()) continue;
        const Frame f = ChildFrame(parent, *child);
        // Added before the recursion, which puts a parent behind its children and a whole subtree
        // behind the next sibling.
        out.push_back({child.get(), canvas, ToScreenRect(f, screen)});
        AddSubtree(*child, f, canvas, screen, out);
    }
}

}  // namespace

Canvas* FindCanvas(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto c = o->GetComponent<Canvas>()) return c.Get();
    return nullptr;
}

ScreenRect LayoutRect(const SceneObject& object, Vec2 screenSizePx) {
    Frame f;
    if (!FrameOf(object, screenSizePx, f)) return {};
    return ToScreenRect(f, screenSizePx);
}

std::vector<UIElement> CollectUIElements(const std::vector<std::shared_ptr<SceneObject>>& roots,
                                         Vec2 screenSizePx) {
    std::vector<CanvasEntry> canvases;
    for (auto& root : roots) FindCanvases(*root, canvases);
    // The sort must be stable: canvases with equal sortingOrder keep the hierarchy order in which
    // FindCanvases met them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    std::vector<UIElement> out;
    for (const CanvasEntry& c : canvases) {
        const Frame f = CanvasFrame(*c.canvas, screenSizePx);
        out.push_back({c.object, c.canvas, ToScreenRect(f, screenSizePx)});
        AddSubtree(*c.object, f, c.canvas, screenSizePx, out);
    }
    return out;
}

Vec2 ScreenPointOf(const SceneObject& object, Vec2 screenSizePx) {
    Frame f;
    if (!FrameOf(object, screenSizePx, f)) return {};
    const Ref<UIRect> r = object.GetComponent<UIRect>();
    // A canvas's frame ignores any UIRect on its object, so its point is the screen's centre
    // whatever pivot that rect has.
    const Vec2 pivot = r && !object.GetComponent<Canvas>() ? r->pivot : Vec2{0.5f, 0.5f};
    return f.min + Mul(pivot, f.size);
}

void MoveToScreenPoint(SceneObject& object, Vec2 screenPoint, Vec2 screenSizePx) {
    Frame f, parent;
    if (object.GetComponent<Canvas>() || !FrameOf(object, screenSizePx, f, &parent)) return;
    // The move is divided by this scale below; under a parent scaled to zero no local position
    // could reach the point.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    const Vec2 move = screenPoint - ScreenPointOf(object, screenSizePx);
    Vec3 local = object.transform.LocalPosition();
    // Undoes the multiplication in ChildFrame: 30 pixels under a parent scale of 2 add 15 to the
    // local position. Moving by the difference leaves the anchors and anchoredPosition untouched.
    local.x += move.x / parent.scale.x;
    local.y += move.y / parent.scale.y;
    local.z = 0;
    object.transform.SetLocalPosition(local);
}

}  // namespace engine
