// SPDX-License-Identifier: MIT
#include "game/flow/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "game/GameSession.h"
#include "game/flow/SettingsWindow.h"

namespace game {

// Moves a window's key focus and draws the ring around it. The groups share one list held by the
// current game session, oldest first: Awake adds a group, OnDestroy removes it, and Top picks the
// one that may act. Update reads the input for that group alone and changes `focused`, asking Move
// for a neighbour in the rows that Rows builds from the screen layout. LateUpdate then lays the
// ring over what Focused returns. Item lists and rows are built afresh at each use, so an item
// that moves, appears or is disabled is picked up without any notice to the group.
std::vector<engine::Ref<KeyFocus>>& KeyFocus::stack() { return GameSession::Current().keyFocusStack; }

namespace {
// Falls back to 1280 x 720 where there is no graphics device, so rows and neighbours can still be
// worked out.
engine::Vec2 ScreenSize(engine::Engine& engine) {
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>()) return device->ScreenSize();
    return {1280, 720};
}

// A Button on the object decides alone: if it is disabled, a SettingSlider beside it does not make
// the object focusable.
bool Focusable(const engine::SceneObject& o) {
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return false;
    if (auto b = o.GetComponent<engine::Button>()) return b->interactable && b->enabled;
    return static_cast<bool>(o.GetComponent<SettingSlider>());
}
}  // namespace

// Newest first, passing over dead references, inactive groups and those that have let go.
// `lastKeysFrame` starts at the largest value, so the frame test holds until LetGo lowers it.
KeyFocus* KeyFocus::Top() {
    for (auto it = stack().rbegin(); it != stack().rend(); ++it)
        if (*it && (*it)->IsActiveAndEnabled() && (*it)->GetEngine().GetTime().frameCount <= (*it)->lastKeysFrame)
            return it->Get();
    return nullptr;
}

// The list belongs to the session and not to a scene, so dead entries are dropped before this
// group goes on top. The ring is hidden here and stays so until PlaceFrame has an item to put it
// on.
void KeyFocus::Awake() {
    std::erase_if(stack(), [](const engine::Ref<KeyFocus>& f) { return !f; });
    stack().push_back(SelfRef<KeyFocus>());
    if (frame) frame->SetActive(false);
}

void KeyFocus::Start() {
    if (engine::SceneObject* item = StartItem()) focused = item->SelfRef();
    shown = showAtOnce;
}

// The container's items come before `moreItems`, and `startAtLast` concerns only them. With none
// focusable in the container, the first focusable extra item is taken; null means there is nothing
// to focus at all.
engine::SceneObject* KeyFocus::StartItem() const {
    const std::vector<engine::SceneObject*> own = ContainerItems();
    if (!own.empty()) return startAtLast ? own.back() : own.front();
    const std::vector<engine::SceneObject*> all = Items();
    return all.empty() ? nullptr : all.front();
}

void KeyFocus::OnDestroy() {
    std::erase_if(stack(), [this](const engine::Ref<KeyFocus>& f) { return !f || f.Get() == this; });
}

// An extra item that also lies inside the container is listed once, at its place in the container,
// so that Tab does not stop on it twice.
std::vector<engine::SceneObject*> KeyFocus::Items() const {
    std::vector<engine::SceneObject*> items = ContainerItems();
    for (const auto& more : moreItems)
        if (more && Focusable(*more) && std::find(items.begin(), items.end(), more.Get()) == items.end())
            items.push_back(more.Get());
    return items;
}

std::vector<engine::SceneObject*> KeyFocus::ContainerItems() const {
    std::vector<engine::SceneObject*> items;
    const engine::SceneObject& root = container ? *container : Object();
    // Depth first, so the order is the window's own, top to bottom as laid out.
    for (const auto& c : root.GetComponentsInChildren<engine::Component>()) {
        engine::SceneObject* o = &c->Object();
        // The walk is over components, so an object with several turns up several times in a row.
        // Comparing with the last item added is enough to list it once.
        if ((items.empty() || items.back() != o) && Focusable(*o)) items.push_back(o);
    }
    return items;
}

// `focused` may still refer to an item that has since been disabled, hidden or destroyed. Callers
// get null for it, which makes Update choose a new start item and PlaceFrame hide the ring.
engine::SceneObject* KeyFocus::Focused() const { return focused && Focusable(*focused) ? focused.Get() : nullptr; }

void KeyFocus::Focus(engine::SceneObject& item) {
    if (Focusable(item)) focused = item.SelfRef();
}

// Gives one direction a frame, the first that matches in this order: with Left and Up pressed in
// the same frame, Left wins.
KeyFocus::Dir KeyFocus::DirectionPressed(const engine::Input& in) {
    using engine::Key;
    if (in.GetKeyDown(Key::Tab)) return in.GetKey(Key::Shift) ? Dir::Previous : Dir::Next;
    if (in.GetKeyDown(Key::Left) || in.GetButtonDown("Left")) return Dir::Left;
    if (in.GetKeyDown(Key::Right) || in.GetButtonDown("Right")) return Dir::Right;
    if (in.GetKeyDown(Key::Up) || in.GetButtonDown("Up")) return Dir::Up;
    if (in.GetKeyDown(Key::Down) || in.GetButtonDown("Down")) return Dir::Down;
    return Dir::None;
}

void KeyFocus::HoldKeys(bool held) {
    keysHeld = held;
    // Update skips frames up to and including this one: released in frame 100, the group reads
    // keys again in frame 101.
    if (!held) heldThroughFrame = GetEngine().GetTime().frameCount;
}

// Top compares with <=, so the group keeps the current frame and loses the next. The minimum makes
// a second call harmless: let go in frame 50 and again in 53, the value stays 50.
void KeyFocus::LetGo() { lastKeysFrame = std::min(lastKeysFrame, GetEngine().GetTime().frameCount); }

void KeyFocus::Update() {
    if (Top() != this) return;
    if (keysHeld || GetEngine().GetTime().frameCount <= heldThroughFrame) return;
    const engine::Input& in = GetEngine().GetInput();
    // Cancel comes before everything else and ends the update, so no move or press happens in the
    // same frame, even when no cancel button is set.
    if (in.GetKeyDown(engine::Key::Escape) || in.GetButtonDown("Pause") || in.GetButtonDown("Cancel")) {
        if (cancelButton) cancelButton->Click();
        return;
    }
    // The focused item may have gone since the last frame. Past this block `focused` refers to a
    // live, focusable item, which the code below relies on when it dereferences it.
    if (!Focused()) {
        engine::SceneObject* item = StartItem();
        if (!item) return;
        focused = item->SelfRef();
    }
    const Dir d = DirectionPressed(GetEngine().GetInput());
    if (d != Dir::None) {
        if (!shown) {
            shown = true;  // the first arrow only shows where the focus is
        } else if (auto slider = focused->GetComponent<SettingSlider>(); slider && (d == Dir::Left || d == Dir::Right)) {
            // Left and Right belong to the slider while it has the focus, so they never leave it
            // sideways; Up, Down and Tab still do.
            slider->Step(d == Dir::Left ? -kSliderStep : kSliderStep);
        } else {
            Move(d);
        }
    }
    // Read after the move, so a direction and Enter in the same frame press the item just reached.
    // Unlike the first arrow, Enter presses at once even if the ring was hidden. On a slider
    // without a Button it only shows the ring.
    if (in.GetKeyDown(engine::Key::Enter) || in.GetButtonDown("Submit")) {
        shown = true;
        if (auto b = focused->GetComponent<engine::Button>()) b->Click();
    }
}

// Sorts the items by the height of their centres, cuts that list into rows, then orders each row
// by left edge. The stable sorts leave items at equal positions in the order Items gave them.
std::vector<std::vector<engine::SceneObject*>> KeyFocus::Rows() const {
    const engine::Vec2 screen = ScreenSize(GetEngine());
    struct Placed {
        engine::SceneObject* item;
        engine::ScreenRect rect;
    };
    std::vector<Placed> placed;
    for (engine::SceneObject* item : Items()) placed.push_back({item, engine::LayoutRect(*item, screen)});
    // Screen pixels, y down: top to bottom, then left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rect.Center().y < b.rect.Center().y;
    });
    std::vector<std::vector<engine::SceneObject*>> rows;
    std::vector<Placed> row;
    // Ends the row being gathered. Sorting across waits until here because the row test needs the
    // topmost item to be still at the front.
    const auto close = [&] {
        std::stable_sort(row.begin(), row.end(), [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        rows.emplace_back();
        for (const Placed& p : row) rows.back().push_back(p.item);
        row.clear();
    };
    // With a first item at y 100 and height 40, the row reaches down to 140: a centre at 135 joins
    // it, one at 150 starts the next row.
    for (const Placed& p : placed) {
        // A row is what lies level with its first item: a centre within that one's height.
        if (!row.empty() && p.rect.Center().y > row.front().rect.y + row.front().rect.h) close();
        row.push_back(p);
    }
    if (!row.empty()) close();
    return rows;
}

void KeyFocus::Move(Dir d) {
    const std::vector<std::vector<engine::SceneObject*>> rows = Rows();
    size_t r = 0, c = 0;
    bool found = false;
    for (size_t i = 0; i < rows.size() && !found; ++i)
        for (size_t j = 0; j < rows[i].size() && !found; ++j)
            if (rows[i][j] == focused.Get()) r = i, c = j, found = true;
    // Past this point the focused item is in `rows`, so the reading order is not empty and the
    // remainders below never divide by zero.
    if (!found) return;

    if (d == Dir::Next || d == Dir::Previous) {
        // Reading order, round and round.
        std::vector<engine::SceneObject*> order;
        for (const auto& row : rows) order.insert(order.end(), row.begin(), row.end());
        size_t at = std::find(order.begin(), order.end(), focused.Get()) - order.begin();
        // The size is added before the 1 is taken off because the index is unsigned: from item 0
        // of 5, Previous gives (0 + 5 - 1) % 5 = 4, the last.
        at = d == Dir::Next ? (at + 1) % order.size() : (at + order.size() - 1) % order.size();
        focused = order[at]->SelfRef();
        return;
    }
    if (d == Dir::Left || d == Dir::Right) {
        // Along the row only: Right at the last open level of a row stays there rather than
        // jumping up to the row above.
        if (d == Dir::Left && c > 0) focused = rows[r][c - 1]->SelfRef();
        if (d == Dir::Right && c + 1 < rows[r].size()) focused = rows[r][c + 1]->SelfRef();
        return;
    }
    // Up and Down: the next row that way, at the control nearest across, so no row is
    // skipped however its controls are spread.
    if ((d == Dir::Up && r == 0) || (d == Dir::Down && r + 1 >= rows.size())) return;
    const std::vector<engine::SceneObject*>& next = rows[d == Dir::Up ? r - 1 : r + 1];
    const engine::Vec2 screen = ScreenSize(GetEngine());
    const float from = engine::LayoutRect(*focused, screen).Center().x;
    engine::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::SceneObject* item : next) {
        const float distance = std::fabs(engine::LayoutRect(*item, screen).Center().x - from);
        // Strictly less, so on a tie the earlier item in the row wins: from a centre at 400, with
        // centres at 300 and 500, the focus goes to 300.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item;
        }
    }
    if (best) focused = best->SelfRef();
}

// Done every frame and not only when the focus changes, so the ring follows an item that moves and
// disappears once another group is on top.
void KeyFocus::LateUpdate() { PlaceFrame(); }

namespace {

// A slider's knob stands half its width past the bar at either end of its travel: the frame
// takes in the whole travel, so it neither cuts the knob nor changes size as the value moves.
engine::ScreenRect WithSliderKnob(engine::SceneObject& item, engine::ScreenRect r, engine::Vec2 screen) {
    auto slider = item.GetComponent<engine::Slider>();
    if (!slider || !slider->handleRect) return r;
    // Only the knob's size is used, not where it stands now. A bar at x 100, 200 wide, with a knob
    // 20 wide gives a frame from 90, 220 wide.
    const engine::ScreenRect knob = engine::LayoutRect(slider->handleRect->Object(), screen);
    r.x -= knob.w / 2;
    r.w += knob.w;
    // A taller knob widens the rectangle evenly above and below, which keeps its centre on the
    // bar.
    if (knob.h > r.h) {
        r.y -= (knob.h - r.h) / 2;
        r.h = knob.h;
    }
    return r;
}

}  // namespace

void KeyFocus::PlaceFrame() {
    if (!frame) return;
    engine::SceneObject* item = Focused();
    const bool visible = shown && item && Top() == this;
    if (frame->ActiveSelf() != visible) frame->SetActive(visible);
    if (!visible) return;
    engine::Engine& engine = GetEngine();
    const engine::Vec2 screen = ScreenSize(engine);
    const engine::ScreenRect r = WithSliderKnob(*item, engine::LayoutRect(*item, screen), screen);
    if (auto rect = frame->GetComponent<engine::UIRect>()) {
        // The rectangle is in screen pixels while `sizeDelta` and the padding are in reference
        // pixels. At scale 1.5 with padding 14, an item 300 pixels wide gives 300 / 1.5 + 28 =
        // 228. A scale of zero is taken as 1 to avoid the division.
        const float s = r.scale > 0 ? r.scale : 1;
        rect->sizeDelta = {r.w / s + 2 * framePadding, r.h / s + 2 * framePadding};
    }
    const engine::Vec2 c = r.Center();
    // Layout rectangles count y downwards and this call takes it upwards: on a screen 720 high, a
    // centre at 100 becomes 620.
    engine::MoveToScreenPoint(*frame, {c.x, screen.y - c.y}, screen);
}

void KeyFocus::Register(engine::Registry& registry) {
    // No field is marked required: an unset container means the own object, and the code tests
    // `frame` and `cancelButton` before using them.
    registry.Add<KeyFocus>("KeyFocus")
        .Field("container", &KeyFocus::container)
        .Field("moreItems", &KeyFocus::moreItems)
        .Field("frame", &KeyFocus::frame)
        .Field("cancelButton", &KeyFocus::cancelButton)
        .Field("showAtOnce", &KeyFocus::showAtOnce)
        .Field("startAtLast", &KeyFocus::startAtLast)
        .Field("framePadding", &KeyFocus::framePadding);
}

}  // namespace game
