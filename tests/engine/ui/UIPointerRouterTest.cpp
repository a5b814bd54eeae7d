// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/Label.h"

using Strings = std::vector<std::string>;

namespace {

// A 1920 x 1080 screen; the world object is under screen x 0..1000. Positions in the
// tests are screen pixels from the top-left corner; elements are placed in reference
// pixels from the bottom-left corner (the same pixels at this size, y flipped).
class UIPointerRouterTest : public uitest::UITest {
protected:
    UIPointerRouterTest() { canvas = MakeCanvas("canvas"); }
    engine::Ref<engine::SceneObject> canvas;
};

}  // namespace

TEST_F(UIPointerRouterTest, UIElementTakesThePointerBeforeTheWorld) {
    auto button = MakeButton("play", *canvas, {100, 80}, {200, 100});  // screen y 900..1000
    Log(button->Object());
    Tap(150, 950);
    EXPECT_EQ(clicks, Strings{"play"});
    EXPECT_EQ(events, (Strings{"down play #0", "up play #0"}));

    events.clear();
    Tap(500, 500);  // no UI there: the world object under the pointer
    EXPECT_EQ(events, (Strings{"down world #0", "up world #0"}));
    Tap(1500, 500);  // neither UI nor world
    EXPECT_EQ(events, (Strings{"down world #0", "up world #0"}));
    EXPECT_EQ(clicks, Strings{"play"});
}

TEST_F(UIPointerRouterTest, WorldEventsCarryScreenAndWorldPositions) {
    struct Where : engine::Component {
        std::vector<engine::PointerEvent> got;
        void OnPointerDown(const engine::PointerEvent& e) override { got.push_back(e); }
        void OnDrag(const engine::PointerEvent& e) override { got.push_back(e); }
    };
    auto where = world->AddComponent<Where>();
    Pointer(Phase::Down, 300, 1000, 4);
    Pointer(Phase::Drag, 320, 990, 4);
    Frame();
    ASSERT_EQ(where->got.size(), 2u);
    EXPECT_EQ(where->got[0].pointerId, 4);
    EXPECT_EQ(where->got[0].screenPosition, (engine::Vec2{300, 80}));  // origin at the bottom left
    EXPECT_NEAR(where->got[0].worldPosition.x, 3.0f, 1e-5f);
    EXPECT_NEAR(where->got[0].worldPosition.y, 0.8f, 1e-5f);
    EXPECT_EQ(where->got[1].delta, (engine::Vec2{20, 10}));
}

TEST_F(UIPointerRouterTest, ButtonThatIsNotInteractableIgnoresTapsButStillCoversTheWorld) {
    auto button = MakeButton("locked", *canvas, {100, 80}, {200, 100});
    button->interactable = false;
    Tap(150, 950);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events.empty()) << events.front();

    // It must be interactable both when pressed and when released.
    for (bool atDown : {false, true}) {
        button->interactable = atDown;
        Pointer(Phase::Down, 150, 950);
        Frame();
        button->interactable = !atDown;
        Pointer(Phase::Up, 150, 950);
        Frame();
        EXPECT_TRUE(clicks.empty()) << "interactable at the press: " << atDown;
    }

    button->interactable = true;
    Tap(150, 950);
    EXPECT_EQ(clicks, Strings{"locked"});
}

TEST_F(UIPointerRouterTest, DownAndUpOnDifferentButtonsIsNoClick) {
    MakeButton("a", *canvas, {100, 80}, {200, 100});
    MakeButton("b", *canvas, {400, 80}, {200, 100});
    Pointer(Phase::Down, 150, 950);
    Pointer(Phase::Drag, 450, 950);
    Pointer(Phase::Up, 450, 950);
    Frame();
    EXPECT_TRUE(clicks.empty());

    // Off the button and back onto it before the release is a click.
    Pointer(Phase::Down, 150, 950);
    Pointer(Phase::Drag, 450, 950);
    Pointer(Phase::Drag, 160, 940);
    Pointer(Phase::Up, 160, 940);
    Frame();
    EXPECT_EQ(clicks, Strings{"a"});

    // Two fingers on two buttons are two separate clicks.
    clicks.clear();
    Pointer(Phase::Down, 150, 950, 1);
    Pointer(Phase::Down, 450, 950, 2);
    Pointer(Phase::Up, 450, 950, 2);
    Pointer(Phase::Up, 150, 950, 1);
    Frame();
    EXPECT_EQ(clicks, (Strings{"b", "a"}));
}

TEST_F(UIPointerRouterTest, DragAndUpFollowThePressedObjectWhereverThePointerGoes) {
    auto scope = MakeElement("scope", *canvas, {0, 0}, {600, 600});  // screen x 0..600, y 480..1080
    Log(*scope);
    auto other = MakeElement("other", *canvas, {1000, 0}, {600, 600});
    Log(*other);
    Pointer(Phase::Down, 100, 1000, 3);
    Pointer(Phase::Drag, 1200, 1000, 3);  // over "other"
    Pointer(Phase::Drag, 1900, 10, 3);    // over nothing
    Pointer(Phase::Up, 1900, 10, 3);
    Pointer(Phase::Drag, 1200, 1000, 3);  // after the release: nobody's
    Frame();
    EXPECT_EQ(events, (Strings{"down scope #3", "drag scope #3", "drag scope #3", "up scope #3"}));

    // A press that starts in the world keeps to the world even when it moves over UI.
    events.clear();
    Pointer(Phase::Down, 700, 100);
    Pointer(Phase::Drag, 100, 1000);
    Pointer(Phase::Up, 100, 1000);
    Frame();
    EXPECT_EQ(events, (Strings{"down world #0", "drag world #0", "up world #0"}));
}

TEST_F(UIPointerRouterTest, TopmostElementTakesThePointer) {
    // Overlapping at screen (50, 1050): a later canvas of lower order, an earlier sibling,
    // a later sibling and its child, and a label that lets pointers through.
    auto low = MakeCanvas("low", -1);
    Log(*MakeElement("lowCanvas", *low, {0, 0}, {100, 100}));
    Log(*MakeElement("first", *canvas, {0, 0}, {100, 100}));
    auto second = MakeElement("second", *canvas, {0, 0}, {100, 100});
    Log(*second);
    Log(*MakeElement("child", *second, {0, 0}, {100, 100}));
    auto text = MakeElement("text", *canvas, {0, 0}, {100, 100}, false);
    text->AddComponent<engine::Label>()->text = "hello";
    Log(*text);

    Tap(50, 1050);
    EXPECT_EQ(events, (Strings{"down child #0", "up child #0"}));

    // The hidden child and the disabled image of "second" no longer count.
    events.clear();
    second->Children()[0]->SetActive(false);
    second->GetComponent<engine::Image>()->enabled = false;
    Tap(50, 1050);
    EXPECT_EQ(events, (Strings{"down first #0", "up first #0"}));
}

TEST_F(UIPointerRouterTest, PressOnAButtonsIconReachesTheButton) {
    auto button = MakeButton("restart", *canvas, {100, 80}, {200, 100});
    MakeElement("icon", button->Object(), {50, 25}, {100, 50});
    Tap(200, 950);  // on the icon
    EXPECT_EQ(clicks, Strings{"restart"});
    EXPECT_FALSE(button->IsPressed());
}
