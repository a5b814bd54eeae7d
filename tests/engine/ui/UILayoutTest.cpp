// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/UILayout.h"

using engine::Vec2;

namespace {

// Checks the engine's UI layout functions against rectangles worked out by hand. The table feeds
// one element through many combinations of anchors and screen shapes, and ExpectRect compares each
// result within a small tolerance. The remaining tests build small hierarchies for what a single
// element cannot show: inheritance from parents, drawing order across canvases, and the way back
// from a screen point to a position. Inputs are in reference pixels with y up, while expected
// rectangles are in screen pixels with y down, so each expected y includes a flip.
struct LayoutCase {
    std::string what;
    // Anchors are fractions of the parent, measured from its bottom-left corner. sizeDelta is
    // added to the span between the anchors, and anchoredPosition moves the pivot away from them.
    // Stretched across 1920 x 1080 with a sizeDelta of (-100, -60), an element is 1820 x 1020,
    // which leaves margins of 50 and 30 on each side.
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 screen;
    // The fifth number is the scale from reference to screen pixels. For the bottom-left control
    // at 1280 x 720 it is 2/3: x is 40 * 2/3 = 26.6667, and the top edge is 720 - (40 + 130) * 2/3
    // = 606.6667.
    engine::ScreenRect expected;  // top-left origin, y down
};

// Reference pixels scale by height / 1080; the reference width follows the aspect
// (1920 at 1920x1080 and 1280x720, 2400 at 2400x1080, 1440 at 4:3). A window narrower than
// 4:3 scales by width / 1440 instead, and is taller than 1080 reference pixels (720x720:
// scale 0.5, 1440 x 1440 reference pixels).
const std::vector<LayoutCase> kCases = {
    {"bottom-left control", {0, 0}, {0, 0}, {0, 0}, {130, 130}, {40, 40}, {1920, 1080}, {40, 910, 130, 130, 1}},
    {"bottom-left control", {0, 0}, {0, 0}, {0, 0}, {130, 130}, {40, 40}, {2400, 1080}, {40, 910, 130, 130, 1}},
    {"bottom-left control", {0, 0}, {0, 0}, {0, 0}, {130, 130}, {40, 40}, {1280, 720},
     {26.6667f, 606.6667f, 86.6667f, 86.6667f, 0.6667f}},
    {"top-right pinned", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {1920, 1080}, {1700, 30, 200, 100, 1}},
    {"top-right pinned", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {2400, 1080}, {2180, 30, 200, 100, 1}},
    {"top-right pinned", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {1280, 720},
     {1133.3333f, 20, 133.3333f, 66.6667f, 0.6667f}},
    {"centre, pivot at the bottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {400, 200}, {0, 100}, {1920, 1080},
     {760, 240, 400, 200, 1}},
    {"centre, pivot at the bottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {400, 200}, {0, 100}, {2400, 1080},
     {1000, 240, 400, 200, 1}},
    {"centre, pivot at the bottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {400, 200}, {0, 100}, {1280, 720},
     {506.6667f, 160, 266.6667f, 133.3333f, 0.6667f}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -60}, {0, 0}, {1920, 1080},
     {50, 30, 1820, 1020, 1}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -60}, {0, 0}, {2400, 1080},
     {50, 30, 2300, 1020, 1}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -60}, {0, 0}, {1280, 720},
     {33.3333f, 20, 1213.3333f, 680, 0.6667f}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {1920, 1080}, {0, 930, 1920, 150, 1}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {2400, 1080}, {0, 930, 2400, 150, 1}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {1280, 720}, {0, 620, 1280, 100, 0.6667f}},
    {"bottom-left control", {0, 0}, {0, 0}, {0, 0}, {130, 130}, {40, 40}, {1440, 1080}, {40, 910, 130, 130, 1}},
    {"top-right pinned", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -30}, {720, 720}, {610, 15, 100, 50, 0.5f}},
    {"centre, pivot at the bottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {400, 200}, {0, 100}, {720, 720},
     {260, 210, 200, 100, 0.5f}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {720, 720}, {0, 645, 720, 75, 0.5f}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0}, {640, 1440}, {0, 1373.3333f, 640, 66.6667f, 0.4444f}},
};

// The expected values are rounded to four decimals, so exact comparison would fail on thirds. The
// trace puts the case's name on every failure, since the line number is the same for all callers.
void ExpectRect(const engine::ScreenRect& got, const engine::ScreenRect& want, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
    EXPECT_NEAR(got.scale, want.scale, 0.001f);
}

class UILayoutTest : public uitest::UITest {};

}  // namespace

TEST_F(UILayoutTest, AnchorsPivotSizeAndPositionAtSeveralScreenShapes) {
    auto canvas = MakeCanvas("canvas");
    auto o = engine->CreateObject("element", canvas.Get());
    // One component serves all the cases. Each pass overwrites all five fields, so nothing carries
    // over from the case before, and a field added to the table must be assigned in the loop too.
    auto r = o->AddComponent<engine::UIRect>();
    for (const LayoutCase& c : kCases) {
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        r->anchoredPosition = c.anchoredPosition;
        ExpectRect(engine::LayoutRect(*o, c.screen), c.expected,
                   c.what + " at " + std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    }
}

// A window of 800 x 600 in the middle, a 200 x 100 child pinned 20 in from its top-left
// corner, at 1280 x 720 (scale 2/3).
TEST_F(UILayoutTest, NestedRectsFollowTheirParentsTransformOffsetAndScale) {
    auto canvas = MakeCanvas("canvas");
    auto window = engine->CreateObject("window", canvas.Get());
    // Only the size is set, so the expected rectangle also depends on the defaults of UIRect,
    // which have to centre it: (1280 - 533.3333) / 2 = 373.3333.
    window->AddComponent<engine::UIRect>()->sizeDelta = {800, 600};
    auto child = engine->CreateObject("child", window.Get());
    child->AddComponent<engine::UIRect>()->Pin({0, 1}, {200, 100}, {20, -20});
    auto filler = engine->CreateObject("filler", child.Get());  // no UIRect: fills its parent
    const Vec2 s{1280, 720};

    ExpectRect(engine::LayoutRect(*window, s), {373.3333f, 160, 533.3333f, 400, 0.6667f}, "window");
    // The child's offset is scaled as well: 373.3333 + 20 * 2/3 = 386.6667 across and 160 + 20 *
    // 2/3 = 173.3333 down.
    ExpectRect(engine::LayoutRect(*child, s), {386.6667f, 173.3333f, 133.3333f, 66.6667f, 0.6667f}, "child");
    ExpectRect(engine::LayoutRect(*filler, s), engine::LayoutRect(*child, s), "filler");

    // Local scale grows the child about its pivot (its top-left corner) and scales its text.
    child->transform.SetLocalScale({2, 2, 1});
    // The corner stays where it was because it is the pivot. The width becomes 200 * 2 * 2/3 =
    // 266.6667, and the reported scale is 2 * 2/3 = 1.3333.
    ExpectRect(engine::LayoutRect(*child, s), {386.6667f, 173.3333f, 266.6667f, 133.3333f, 1.3333f}, "scaled child");
    ExpectRect(engine::LayoutRect(*filler, s), engine::LayoutRect(*child, s), "filler of the scaled child");

    // A window moved 1080 units up through its transform is just above the screen at
    // every size, and its children go with it.
    window->transform.SetLocalPosition({0, 1080, 0});
    for (Vec2 size : {Vec2{1920, 1080}, Vec2{2400, 1080}, Vec2{1280, 720}}) {
        const engine::ScreenRect w = engine::LayoutRect(*window, size);
        // Moving up by 1080 units is one full screen height at these three sizes. A centred window
        // of height h then has its bottom edge at (H + h) / 2 - H = -(H - h) / 2, for example -240
        // for h = 600 on a screen 1080 high.
        EXPECT_NEAR(w.y + w.h, -(size.y - w.h) / 2, 0.01f) << size.x;
        EXPECT_LT(engine::LayoutRect(*child, size).y + engine::LayoutRect(*child, size).h, 0);
    }
    // Not under a canvas: nothing to lay out.
    auto loose = engine->CreateObject("loose");
    loose->AddComponent<engine::UIRect>();
    // The rectangle is empty but its scale is 1, not 0.
    ExpectRect(engine::LayoutRect(*loose, s), {0, 0, 0, 0, 1}, "loose");
}

TEST_F(UILayoutTest, DrawingOrderIsCanvasSortingOrderThenHierarchy) {
    auto top = MakeCanvas("top", 5);
    auto a = MakeElement("a", *top, {0, 0}, {10, 10});
    MakeElement("a1", *a, {0, 0}, {10, 10});
    // Created after "top" but listed before it, so the sorting order decides and not the order of
    // creation.
    auto bottom = MakeCanvas("bottom", 0);
    MakeElement("b", *bottom, {0, 0}, {10, 10});
    auto hidden = MakeElement("hidden", *bottom, {0, 0}, {10, 10});
    hidden->SetActive(false);
    auto nested = engine->CreateObject("nested", bottom.Get());
    // A canvas inside another one sorts by its own order. With 9 it leaves its place between "b"
    // and "b2" and comes after "top", taking its child "n" along.
    nested->AddComponent<engine::Canvas>()->sortingOrder = 9;
    MakeElement("n", *nested, {0, 0}, {10, 10});
    MakeElement("b2", *bottom, {0, 0}, {10, 10});
    auto off = MakeCanvas("off", 7);
    MakeElement("o", *off, {0, 0}, {10, 10});
    // Disabling the canvas component drops the whole subtree from the list, although the objects
    // stay active. With order 7 it would otherwise come between "top" and "nested".
    off->GetComponent<engine::Canvas>()->enabled = false;

    std::vector<std::string> names;
    for (const auto& e : engine::CollectUIElements(engine->AllRootObjects(), screen)) names.push_back(e.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"bottom", "b", "b2", "top", "a", "a1", "nested", "n"}));
}

TEST_F(UILayoutTest, MovingToAScreenPointPutsThePivotThereUnderAScaledParent) {
    screen = {1280, 720};
    auto canvas = MakeCanvas("canvas");
    auto panel = engine->CreateObject("panel", canvas.Get());
    panel->AddComponent<engine::UIRect>()->Pin({1, 0}, {300, 300}, {-50, 80});
    // The panel's 1.5 and the screen's 2/3 multiply to 1, so its left edge is at 1280 - 50 * 2/3 -
    // 300 = 946.67. The target at x = 300 lies well outside the panel, so the move must not be
    // limited to the parent's area.
    panel->transform.SetLocalScale({1.5f, 1.5f, 1});
    auto crosshair = MakeElement("crosshair", *panel, {10, 10}, {64, 64});
    crosshair->GetComponent<engine::UIRect>()->pivot = {0.5f, 0.5f};
    // Starts at a depth other than zero so that the check on z below can show that the move resets
    // it.
    crosshair->transform.SetLocalPosition({0, 0, 3});

    const Vec2 target{300, 200};  // bottom-left origin, as pointer events give it
    engine::MoveToScreenPoint(*crosshair, target, screen);
    // Reads the pivot back with the same bottom-left origin as the target, so the two compare
    // without a flip.
    const Vec2 at = engine::ScreenPointOf(*crosshair, screen);
    EXPECT_NEAR(at.x, target.x, 0.01f);
    EXPECT_NEAR(at.y, target.y, 0.01f);
    EXPECT_EQ(crosshair->transform.LocalPosition().z, 0);
    // The rectangle is centred there (top-left origin: y = 720 - 200).
    EXPECT_NEAR(engine::LayoutRect(*crosshair, screen).Center().y, 520, 0.01f);
}
