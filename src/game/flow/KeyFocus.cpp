/*
 * Keeps a static stack of focus groups and lets only the topmost active one act on input. In
 * Update that group handles cancel first, then replaces a lost focus, then turns a direction into
 * a slider step or a move, and last turns Enter into a click. LateUpdate places the frame from the
 * result, so the ring follows a change within the same frame. What can hold the focus is worked
 * out afresh at each use, because buttons may be hidden or disabled at any time.
 */
#include "game/flow/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "game/flow/SettingsWindow.h"

namespace game {

namespace {
engine::Vec2 ScreenSize(engine::Engine& engine) {
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>()) return device->ScreenSize();
    // Used when there is no graphics device, so the layout arithmetic still has a nonzero size.
    return {1280, 720};
}

bool Focusable(const engine::SceneObject& o) {
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return false;
    // A button decides alone: an object whose button is disabled isn't focusable even if it also
    // has a slider.
    if (auto b = o.GetComponent<engine::Button>()) return b->interactable && b->enabled;
    return static_cast<bool>(o.GetComponent<SettingSlider>());
}
}  // namespace

KeyFocus* KeyFocus::Top() {
    // Newest first, passing over dead or inactive groups, so an older group takes over while a
    // newer one is merely hidden.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (*it && (*it)->IsActiveAndEnabled()) return it->Get();
    return nullptr;
}

void KeyFocus::Awake() {
    std::erase_if(stack, [](const engine::Ref<KeyFocus>& f) { return !f; });
    stack.push_back(SelfRef<KeyFocus>());
    if (frame) frame->SetActive(false);
}

void KeyFocus::Start() {
    const std::vector<engine::SceneObject*> items = Items();
    // With no focusable item yet the focus stays unset, and Update picks one later by the same
    // rule.
    if (!items.empty()) focused = (startAtLast ? items.back() : items.front())->SelfRef();
    shown = showAtOnce;
}

void KeyFocus::OnDestroy() {
    std::erase_if(stack, [this](const engine::Ref<KeyFocus>& f) { return !f || f.Get() == this; });
}

std::vector<engine::SceneObject*> KeyFocus::Items() const {
    std::vector<engine::SceneObject*> items;
    const engine::SceneObject& root = container ? *container : Object();
    // Depth first, so the order is the window's own, top to bottom as laid out.
    for (const auto& c : root.GetComponentsInChildren<engine::Component>()) {
        engine::SceneObject* o = &c->Object();
        // An object turns up once per component; comparing with the last entry drops the repeats,
        // which relies on an object's components arriving one after another.
        if ((items.empty() || items.back() != o) && Focusable(*o)) items.push_back(o);
    }
    return items;
}

// An item that was hidden or disabled reads as null here although the reference is kept, which
// makes Update choose again.
engine::SceneObject* KeyFocus::Focused() const { return focused && Focusable(*focused) ? focused.Get() : nullptr; }

void KeyFocus::Focus(engine::SceneObject& item) {
    if (Focusable(item)) focused = item.SelfRef();
}

KeyFocus::Dir KeyFocus::DirectionPressed() {
    const engine::Input& in = engine::Engine::Current().GetInput();
    using engine::Key;
    if (in.GetKeyDown(Key::Left) || in.GetButtonDown("Left")) return Dir::Left;
    if (in.GetKeyDown(Key::Right) || in.GetButtonDown("Right")) return Dir::Right;
    if (in.GetKeyDown(Key::Up) || in.GetButtonDown("Up")) return Dir::Up;
    if (in.GetKeyDown(Key::Down) || in.GetButtonDown("Down")) return Dir::Down;
    return Dir::None;
}

void KeyFocus::Update() {
    if (Top() != this) return;
    const engine::Input& in = engine::Engine::Current().GetInput();
    if (in.GetKeyDown(engine::Key::Escape) || in.GetButtonDown("Pause") || in.GetButtonDown("Cancel")) {
        if (cancelButton) cancelButton->Click();
        // Ends the frame's input here, so an arrow or Enter pressed together with cancel does
        // nothing more, even without a cancel button.
        return;
    }
    // Past this block `focused` is set and focusable, which the dereferences below and in Move
    // depend on.
    if (!Focused()) {
        const std::vector<engine::SceneObject*> items = Items();
        if (items.empty()) return;
        focused = (startAtLast ? items.back() : items.front())->SelfRef();
    }
    const Dir d = DirectionPressed();
    if (d != Dir::None) {
        if (!shown) {
            shown = true;  // the first arrow only shows where the focus is
        } else if (auto slider = focused->GetComponent<SettingSlider>(); slider && (d == Dir::Left || d == Dir::Right)) {
            // Left and Right are used up by the slider, so only Up and Down can move the focus off
            // it.
            slider->Step(d == Dir::Left ? -kSliderStep : kSliderStep);
        } else {
            Move(d);
        }
    }
    // Checked after the direction, so an arrow and Enter in one frame press the newly focused
    // button. On a slider without a button, Enter only reveals the ring.
    if (in.GetKeyDown(engine::Key::Enter) || in.GetButtonDown("Submit")) {
        shown = true;
        if (auto b = focused->GetComponent<engine::Button>()) b->Click();
    }
}

void KeyFocus::Move(Dir d) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Vec2 screen = ScreenSize(engine);
    const engine::ScreenRect fromRect = engine::LayoutRect(*focused, screen);
    const engine::Vec2 from = fromRect.Center();
    const bool horizontal = d == Dir::Left || d == Dir::Right;
    // Screen pixels, y down.
    const engine::Vec2 dir = d == Dir::Left ? engine::Vec2{-1, 0}
                           : d == Dir::Right ? engine::Vec2{1, 0}
                           : d == Dir::Up ? engine::Vec2{0, -1}
                                          : engine::Vec2{0, 1};
    engine::SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::SceneObject* item : Items()) {
        if (item == focused.Get()) continue;
        const engine::ScreenRect r = engine::LayoutRect(*item, screen);
        const engine::Vec2 c = r.Center();
        const float dx = c.x - from.x, dy = c.y - from.y;
        const float along = dx * dir.x + dy * dir.y;
        // `along` is the distance between centers in the pressed direction; it is negative for
        // items behind.
        if (along < 1) continue;  // not that way
        // Only what lies in the same row (or column): Right at the last open level of a row
        // stays there rather than jumping up to the row above.
        const bool inLine = horizontal ? r.y < fromRect.y + fromRect.h && fromRect.y < r.y + r.h
                                       : r.x < fromRect.x + fromRect.w && fromRect.x < r.x + r.w;
        if (!inLine) continue;
        const float across = std::fabs(dx * dir.y - dy * dir.x);
        // Sideways distance counts double: an item 100 ahead and 30 aside scores 160 and loses to
        // one 150 straight ahead.
        const float score = along + 2 * across;
        // The strict comparison gives a tie to the item that comes first in hierarchy order.
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    // With no candidate the focus stays put; it doesn't wrap around.
    if (best) focused = best->SelfRef();
}

void KeyFocus::LateUpdate() { PlaceFrame(); }

void KeyFocus::PlaceFrame() {
    if (!frame) return;
    engine::SceneObject* item = Focused();
    const bool visible = shown && item && Top() == this;
    if (frame->ActiveSelf() != visible) frame->SetActive(visible);
    if (!visible) return;
    engine::Engine& engine = engine::Engine::Current();
    const engine::Vec2 screen = ScreenSize(engine);
    const engine::ScreenRect r = engine::LayoutRect(*item, screen);
    if (auto rect = frame->GetComponent<engine::UIRect>()) {
        // Converts screen pixels back to reference pixels before padding: a width of 200 at scale
        // 2 with padding 14 gives 100 + 28 = 128. A scale of 0 is replaced by 1 to avoid dividing
        // by it.
        const float s = r.scale > 0 ? r.scale : 1;
        rect->sizeDelta = {r.w / s + 2 * framePadding, r.h / s + 2 * framePadding};
    }
    const engine::Vec2 c = r.Center();
    // The layout counts y downward and this call gets it counted upward: a center at 100 on a
    // screen 720 high is passed as 620.
    engine::MoveToScreenPoint(*frame, {c.x, screen.y - c.y}, screen);
}

void KeyFocus::ResetStatics() { stack.clear(); }

}  // namespace game
