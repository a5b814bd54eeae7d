// SPDX-License-Identifier: MIT
#include "engine/ui/UIPointerRouter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// A null object means that no UI was hit. The control is set only when the hit came through a
// control's padded area.
struct UIHit {
    SceneObject* object = nullptr;
    OnScreenControl* control = nullptr;
};

template <class T>
bool HasEnabled(const SceneObject& o) {
    auto c = o.GetComponent<T>();
    return c && c->enabled;
}

// Images and labels take pointers only with raycastTarget set; an enabled button or slider takes
// them without any such flag.
bool IsRaycastTarget(const SceneObject& o) {
    if (auto img = o.GetComponent<Image>(); img && img->enabled && img->raycastTarget) return true;
    if (auto label = o.GetComponent<Label>(); label && label->enabled && label->raycastTarget) return true;
    return HasEnabled<Button>(o) || HasEnabled<Slider>(o);
}

OnScreenControl* ControlAt(const UIElement& e, Vec2 p) {
    auto c = e.object->GetComponent<OnScreenControl>();
    if (!c || !c->enabled) return nullptr;
    // The padding is in reference pixels, so it is scaled first: 20 at a scale of 1.5 becomes 30
    // screen pixels.
    return e.rect.Expanded(c->hitPadding * e.rect.scale).Contains(p) ? c.Get() : nullptr;
}

// `p`: screen pixels, origin at the top left (the layout's ScreenRect space).
UIHit HitTestUI(const std::vector<UIElement>& ui, Vec2 p) {
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        // The control is asked first, so its padding counts even where the element's own rectangle
        // ends. An element nearer the top still wins over a control beneath it.
        if (OnScreenControl* c = ControlAt(*it, p)) return {it->object, c};
        if (IsRaycastTarget(*it->object) && it->rect.Contains(p)) return {it->object, nullptr};
    }
    return {};
}

// Unlike HitTestUI this ignores raycast targets, so a finger sliding between controls is not
// stopped by an image lying over them.
OnScreenControl* HitTestControls(const std::vector<UIElement>& ui, Vec2 p) {
    for (auto it = ui.rbegin(); it != ui.rend(); ++it)
        if (OnScreenControl* c = ControlAt(*it, p)) return c;
    return nullptr;
}

bool IsFurniture(const Component& c) {
    return dynamic_cast<const Canvas*>(&c) || dynamic_cast<const UIRect*>(&c) ||
           dynamic_cast<const Image*>(&c) || dynamic_cast<const Label*>(&c);
}

bool HandlesPointers(const SceneObject& o) {
    // Disabled components count as well: an object with a disabled button still takes the press,
    // rather than passing it to an ancestor.
    for (auto& c : o.Components())
        if (c->IsAlive() && !IsFurniture(*c)) return true;
    return false;
}

// The object that receives the events of a press that hit `hit`: see the class comment.
SceneObject* HandlerOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        if (HandlesPointers(*o)) return o;
        // The canvas's own object is tested before the climb stops here, so a press never reaches
        // an object outside its canvas. If nothing on the way handles pointers, the hit object
        // itself is the target.
        if (o->GetComponent<Canvas>()) break;
    }
    return hit;
}

void Deliver(const Ref<SceneObject>& target, void (Component::*handler)(const PointerEvent&), const PointerEvent& e) {
    if (!target || !target->ActiveInHierarchy()) return;
    const auto components = target->Components();  // a handler may add or remove components
    // Checked again before each call, since an earlier handler may have destroyed or disabled a
    // component or deactivated the object.
    for (const auto& c : components)
        if (c->IsAlive() && c->enabled && target->ActiveInHierarchy()) ((*c).*handler)(e);
}

std::vector<Ref<Button>> ButtonsPressedBy(const Ref<SceneObject>& target, int pointerId) {
    std::vector<Ref<Button>> out;
    if (!target) return out;
    for (auto& c : target->Components())
        if (auto b = std::dynamic_pointer_cast<Button>(c); b && b->IsAlive() && b->IsPressedBy(pointerId))
            out.emplace_back(b);
    return out;
}

}  // namespace

Vec2 UIPointerRouter::ScreenSize(Engine& engine) const {
    if (hooks_.screenSize) return hooks_.screenSize();
    if (auto* device = engine.FindSystem<GraphicsDevice>()) return device->ScreenSize();
    return {1280, 720};
}

SceneObject* UIPointerRouter::PressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.target ? it->second.target.Get() : nullptr;
}

void UIPointerRouter::OnInput(Engine& engine) {
    // Comes before routing, so a control that was disabled or destroyed since the last input step
    // does not stay held, even when no pointer action is pending.
    ReleaseLostControls(engine.GetInput());
    // A copy: handlers run while we route and must not disturb the list.
    const std::vector<PointerInput> pending = engine.GetInput().PendingPointers();
    for (const PointerInput& p : pending) Route(engine, p);
}

// Each action sees the UI as the previous action's handlers left it.
void UIPointerRouter::Route(Engine& engine, const PointerInput& p) {
    const std::vector<UIElement> ui = CollectUIElements(engine.AllRootObjects(), ScreenSize(engine));
    switch (p.phase) {
        case PointerInput::Phase::Down:
            engine.GetInput().NotePointerDown(p.pointerId);
            Down(engine, p, ui);
            break;
        case PointerInput::Phase::Drag: Drag(engine, p, ui); break;
        case PointerInput::Phase::Up: Up(engine, p, ui); break;
    }
}

PointerEvent UIPointerRouter::MakeEvent(Engine& engine, const PointerInput& p, Vec2 screen) const {
    PointerEvent e;
    e.pointerId = p.pointerId;
    // Input counts y from the top, events from the bottom: 100 on a 720 pixel high screen becomes
    // 620. Hit tests keep using the unflipped point.
    e.screenPosition = {p.screenPosition.x, screen.y - p.screenPosition.y};
    if (hooks_.screenToWorld)
        e.worldPosition = hooks_.screenToWorld(e.screenPosition);
    else if (const Ref<Camera> camera = Camera::Main(engine))
        e.worldPosition = camera->ScreenToWorldPoint(e.screenPosition, screen).xy();
    return e;
}

void UIPointerRouter::Down(Engine& engine, const PointerInput& p, const std::vector<UIElement>& ui) {
    // A second down without an up ends the old press first, so its control is released and its
    // target gets OnPointerUp before the entry is replaced.
    if (presses_.count(p.pointerId)) Up(engine, {PointerInput::Phase::Up, p.pointerId, p.screenPosition}, ui);
    const PointerEvent e = MakeEvent(engine, p, ScreenSize(engine));
    Press press;
    press.last = e.screenPosition;
    if (const UIHit hit = HitTestUI(ui, p.screenPosition); hit.object) {
        press.onUI = true;
        // A control keeps its own object as the target; other hits go through HandlerOf below.
        press.target = hit.object->SelfRef();
        if (hit.control) {
            press.onControl = true;
            press.control = hit.control->SelfRef<OnScreenControl>();
            hit.control->Hold(engine.GetInput(), p.pointerId);
        } else {
            press.target = HandlerOf(hit.object)->SelfRef();
        }
    } else if (hooks_.worldHitTest) {
        if (SceneObject* w = hooks_.worldHitTest(e.worldPosition)) press.target = w->SelfRef();
    }
    // Stored before delivery, so PressedObject already answers for this pointer inside
    // OnPointerDown.
    presses_[p.pointerId] = press;
    Deliver(press.target, &Component::OnPointerDown, e);
}

void UIPointerRouter::Drag(Engine& engine, const PointerInput& p, const std::vector<UIElement>& ui) {
    auto it = presses_.find(p.pointerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    PointerEvent e = MakeEvent(engine, p, ScreenSize(engine));
    e.delta = e.screenPosition - press.last;
    press.last = e.screenPosition;
    // Only a press that began on a control moves between controls. The flag stays set while the
    // finger is off them all, so sliding back onto one holds it again.
    if (press.onControl) {
        OnScreenControl* now = HitTestControls(ui, p.screenPosition);
        if (now != press.control.Get()) {
            // The old control is released before the new one is held. The event target does not
            // change with them: it stays the object first pressed.
            if (press.control.IsSet()) press.control->Release(engine.GetInput(), p.pointerId);
            press.control = now ? now->SelfRef<OnScreenControl>() : Ref<OnScreenControl>();
            if (now) now->Hold(engine.GetInput(), p.pointerId);
        }
    }
    const Ref<SceneObject> target = press.target;  // `press` may go if a handler presses again
    Deliver(target, &Component::OnDrag, e);
}

void UIPointerRouter::Up(Engine& engine, const PointerInput& p, const std::vector<UIElement>& ui) {
    auto it = presses_.find(p.pointerId);
    if (it == presses_.end()) return;
    // Copied and erased before any handler runs, so handlers find the pointer free and may start a
    // new press for it.
    const Press press = it->second;
    presses_.erase(it);
    if (press.control.IsSet()) press.control->Release(engine.GetInput(), p.pointerId);

    const PointerEvent e = MakeEvent(engine, p, ScreenSize(engine));
    // Noted before OnPointerUp is delivered, because that handler may clear a button's pressed
    // state, and the clicks come after it.
    const std::vector<Ref<Button>> armed = ButtonsPressedBy(press.target, p.pointerId);
    bool overSameObject = false;
    if (press.onUI && press.target) {
        const UIHit hit = HitTestUI(ui, p.screenPosition);
        // Compares handlers rather than hit objects: going down on a button's icon and up on its
        // label still clicks. Presses that began in the world never do.
        overSameObject = hit.object && HandlerOf(hit.object) == press.target.Get();
    }
    Deliver(press.target, &Component::OnPointerUp, e);
    if (overSameObject)
        for (const auto& b : armed)
            if (b) b->Click();
}

void UIPointerRouter::ReleaseLostControls(Input& input) {
    for (auto& [pointer, press] : presses_)
        if (press.control.IsSet() && !(press.control && press.control->IsActiveAndEnabled())) {
            press.control->Release(input, pointer);
            // Cleared so that neither Drag nor Up releases it a second time. The press itself goes
            // on and can take another control.
            press.control.Reset();
        }
}

}  // namespace engine
