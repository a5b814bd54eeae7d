// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"

using Strings = std::vector<std::string>;

namespace {

// The game's controls at the bottom corners of a 1920 x 1080 screen, 160 reference
// pixels square with the default padding of 40: "Left" at screen x 40..200, "Right" at
// 280..440 (their padded areas meet at x = 240), "Jump" at 1720..1880; all at screen
// y 880..1040. The world object lies under screen x 0..1000.
class OnScreenControlTest : public uitest::UITest {
protected:
    OnScreenControlTest() {
        canvas = MakeCanvas("controls");
        left = MakeControl("Left", *canvas, {40, 40}, {160, 160});
        right = MakeControl("Right", *canvas, {280, 40}, {160, 160});
        jump = MakeControl("Jump", *canvas, {1720, 40}, {160, 160});
    }
    engine::Ref<engine::SceneObject> canvas;
    engine::Ref<engine::OnScreenControl> left, right, jump;
};

}  // namespace

TEST_F(OnScreenControlTest, TwoFingersWalkAndJumpTogetherAndASlideOffReleases) {
    Pointer(Phase::Down, 300, 950, 1);   // on Right
    Pointer(Phase::Down, 1800, 950, 2);  // on Jump
    Frame();
    EXPECT_TRUE(input().GetButton("Right"));
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    EXPECT_FALSE(input().GetButton("Left"));

    Pointer(Phase::Up, 1800, 950, 2);
    Frame();
    EXPECT_TRUE(input().GetButtonUp("Jump"));
    EXPECT_TRUE(input().GetButton("Right"));  // the other finger still walks
    EXPECT_FALSE(input().GetButtonDown("Right"));

    Pointer(Phase::Drag, 300, 500, 1);  // up, off the control
    Frame();
    EXPECT_FALSE(input().GetButton("Right"));
    EXPECT_TRUE(input().GetButtonUp("Right"));

    Pointer(Phase::Drag, 300, 950, 1);  // back onto it
    Frame();
    EXPECT_TRUE(input().GetButtonDown("Right"));
    Pointer(Phase::Drag, 120, 950, 1);  // rolls over to Left
    Frame();
    EXPECT_TRUE(input().GetButton("Left"));
    EXPECT_FALSE(input().GetButton("Right"));
    Pointer(Phase::Up, 120, 950, 1);
    Frame();
    EXPECT_FALSE(input().GetButton("Left"));
}

TEST_F(OnScreenControlTest, TouchAreaIsTheArtGrownByThePadding) {
    struct Case {
        float x, y;
        const char* holds;  // nullptr: nothing
    };
    // Left's art: x 40..200, y 880..1040; padded: x 0..240 (meets Right's), y 840..1080.
    const std::vector<Case> cases = {
        {10, 950, "Left"},   {235, 950, "Left"},    {245, 950, "Right"}, {120, 845, "Left"},
        {120, 835, nullptr}, {1000, 950, nullptr},
    };
    for (const Case& c : cases) {
        Pointer(Phase::Down, c.x, c.y, 5);
        Frame();
        for (const char* name : {"Left", "Right", "Jump"})
            EXPECT_EQ(input().GetButton(name), c.holds && std::string(c.holds) == name)
                << name << " at " << c.x << "," << c.y;
        Pointer(Phase::Up, c.x, c.y, 5);
        Frame();
    }
    // On a smaller screen the padding shrinks with the art: 40 reference px = 26.7 px.
    screen = {1280, 720};  // Left's art now x 26.7..133.3, y 586.7..693.3
    Pointer(Phase::Down, 150, 650, 5);  // 16.7 px right of the art: inside the padding
    Frame();
    EXPECT_TRUE(input().GetButton("Left"));
    Pointer(Phase::Up, 150, 650, 5);
    Pointer(Phase::Down, 1, 650, 6);  // 25.7 px left of the art: inside
    Frame();
    EXPECT_TRUE(input().GetButton("Left"));
    Pointer(Phase::Drag, 80, 550, 6);  // 36.7 px above it: outside
    Frame();
    EXPECT_FALSE(input().GetButton("Left"));
}

TEST_F(OnScreenControlTest, TouchOnAControlNeverReachesWhatLiesUnderIt) {
    // A button under the Right control and the world object under both: neither sees a
    // touch that lands on the control, its padding included, nor its slide off the control.
    auto behind = MakeCanvas("behind", -1);
    auto under = MakeButton("under", *behind, {240, 0}, {300, 300});  // screen x 240..540, y 780..1080
    Log(under->Object());

    Pointer(Phase::Down, 300, 950, 1);   // on Right's art, over the button and the world
    Pointer(Phase::Down, 250, 1070, 2);  // in Right's padding only
    Pointer(Phase::Drag, 600, 300, 1);   // slides off into the world
    Pointer(Phase::Up, 600, 300, 1);
    Pointer(Phase::Up, 230, 1070, 2);
    Frame();
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(input().GetButtonDown("Right"));
    EXPECT_FALSE(input().GetButton("Right"));

    Tap(500, 1050);  // beside the controls: the button gets it
    EXPECT_EQ(clicks, Strings{"under"});
}

TEST_F(OnScreenControlTest, ControlThatGoesAwayLetsGoOfItsButton) {
    Pointer(Phase::Down, 300, 950, 1);
    Pointer(Phase::Down, 120, 950, 2);
    Frame();
    ASSERT_TRUE(input().GetButton("Right"));
    ASSERT_TRUE(input().GetButton("Left"));

    right->Object().SetActive(false);  // hidden while the finger rests on it
    Frame();
    EXPECT_FALSE(input().GetButton("Right"));

    engine->DestroyImmediate(left->Object());  // gone with its scene
    EXPECT_FALSE(input().GetButton("Left"));

    // The other holders of a button are untouched: a gamepad keeps walking.
    input().SetButton("Jump", engine::Input::kGamepadSource, true);
    Pointer(Phase::Down, 1800, 950, 3);
    Frame();
    Pointer(Phase::Up, 1800, 950, 3);
    Frame();
    EXPECT_TRUE(input().GetButton("Jump"));
}
