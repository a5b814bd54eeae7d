// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/GamepadMapper.h"
#include "engine/ui/KeyboardMapper.h"
#include "engine/ui/PointerMapper.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::Key;

// The pairs include several scancodes for one key, such as 40 and 88 for Enter, and each is
// pressed, repeated and released on its own.
TEST(KeyboardMapperTest, ArrowsWasdSpaceEnterEscapeTabShiftAndRBecomeKeysAndNothingElse) {
    const std::vector<std::pair<int, Key>> keys = {
        {79, Key::Right}, {80, Key::Left}, {81, Key::Down}, {82, Key::Up},
        {44, Key::Space}, {40, Key::Enter}, {88, Key::Enter}, {41, Key::Escape}, {21, Key::R},
        {4, Key::Left},   {7, Key::Right}, {26, Key::Up},  // A, D, W
        {43, Key::Tab},   {225, Key::Shift}, {229, Key::Shift},
    };
    // The mapper is shared by all pairs while Input is new for each, so a pass has to end with its
    // release or the mapper would carry a held scancode into the next.
    engine::KeyboardMapper keyboard;
    for (auto [scancode, key] : keys) {
        Input input;
        keyboard.Handle(input, {scancode, true});
        EXPECT_TRUE(input.GetKey(key)) << scancode;
        EXPECT_TRUE(input.GetKeyDown(key)) << scancode;
        // Starting a frame drops the press edge but not the hold, so a GetKeyDown after the repeat
        // could only come from the repeat itself.
        input.BeginFrame();
        keyboard.Handle(input, {scancode, true});  // auto-repeat
        EXPECT_FALSE(input.GetKeyDown(key)) << scancode;
        keyboard.Handle(input, {scancode, false});
        EXPECT_FALSE(input.GetKey(key)) << scancode;
    }
    Input input;
    for (int scancode : {20, 22, 224}) keyboard.Handle(input, {scancode, true});  // Q, S, left Ctrl
    // Runs over the whole enum up to Key::Count, so a scancode that lands on an unexpected key is
    // caught too.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(input.GetKey(static_cast<Key>(k)));

    // Two keyboard keys on one key: letting go of one keeps it held.
    keyboard.Handle(input, {80, true});
    // Scancodes 80 and 4 both mean Left, so the hold has to be tracked per scancode: a single flag
    // would be cleared by the release of 4.
    keyboard.Handle(input, {4, true});
    keyboard.Handle(input, {4, false});
    EXPECT_TRUE(input.GetKey(Key::Left)) << "the arrow is still down";
    keyboard.Handle(input, {80, false});
    EXPECT_FALSE(input.GetKey(Key::Left));

    keyboard.Handle(input, {79, true});
    keyboard.Handle(input, {44, true});
    keyboard.ReleaseAll(input);  // focus lost
    EXPECT_FALSE(input.GetKey(Key::Right));
    EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(GamepadMapperTest, DpadStickAndSouthButtonHoldTheVirtualButtons) {
    Input input;
    engine::GamepadMapper pad;
    pad.OnButton(input, 0, GamepadButton::South, true);
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    pad.OnButton(input, 0, GamepadButton::South, false);
    EXPECT_FALSE(input.GetButton("Jump"));

    // The d-pad and the stick both hold Left; letting go of one keeps walking.
    pad.OnButton(input, 0, GamepadButton::DPadLeft, true);
    // The stick takes hold before the d-pad lets go, so Left is never without a holder in between.
    pad.OnAxis(input, 0, GamepadAxis::LeftX, -0.9f);
    pad.OnButton(input, 0, GamepadButton::DPadLeft, false);
    EXPECT_TRUE(input.GetButton("Left"));
    pad.OnAxis(input, 0, GamepadAxis::LeftX, 0);
    EXPECT_FALSE(input.GetButton("Left"));

    // A second pad, and a finger on the same button: each its own holder.
    pad.OnButton(input, 1, GamepadButton::DPadRight, true);
    // The 7 identifies this holder of Right. Removing pad 1 must drop only that pad's hold, and
    // the later release must use the same 7 to end this one.
    input.SetButton("Right", 7, true);
    pad.OnRemoved(input, 1);
    EXPECT_TRUE(input.GetButton("Right"));
    input.SetButton("Right", 7, false);
    EXPECT_FALSE(input.GetButton("Right"));

    pad.OnButton(input, 0, GamepadButton::North, true);  // not a game button
    pad.OnButton(input, 0, GamepadButton::DPadRight, true);
    pad.ReleaseAll(input);
    EXPECT_FALSE(input.GetButton("Right"));
}

TEST(GamepadMapperTest, EveryPadInputHoldsItsVirtualButtonsAndNoOther) {
    // Each case is checked against all of these names, so an extra button held fails as surely as
    // a missing one. A virtual button not listed here goes unchecked.
    const std::vector<std::string> all = {"Left", "Right", "Up", "Down", "Jump", "Submit", "Cancel", "Pause", "Restart"};
    struct Case {
        GamepadButton button;
        std::vector<std::string> held;
    };
    const std::vector<Case> cases = {
        {GamepadButton::DPadLeft, {"Left"}},  {GamepadButton::DPadRight, {"Right"}},
        {GamepadButton::DPadUp, {"Up"}},      {GamepadButton::DPadDown, {"Down"}},
        {GamepadButton::South, {"Jump", "Submit"}},  // A jumps in a level and opens in a menu
        {GamepadButton::Start, {"Pause"}},
        {GamepadButton::East, {"Cancel"}},    {GamepadButton::Back, {"Restart"}},
        {GamepadButton::North, {}},
    };
    for (const Case& c : cases) {
        Input input;
        engine::GamepadMapper pad;
        pad.OnButton(input, 0, c.button, true);
        for (const std::string& name : all) {
            // For South this is true for Jump and Submit and false for the other seven names.
            const bool want = std::find(c.held.begin(), c.held.end(), name) != c.held.end();
            EXPECT_EQ(input.GetButton(name), want) << static_cast<int>(c.button) << " " << name;
        }
        pad.OnButton(input, 0, c.button, false);
        for (const std::string& name : all) EXPECT_FALSE(input.GetButton(name)) << name;
    }

    // The stick's vertical axis moves a menu focus as the d-pad does (SDL's y grows down).
    Input input;
    engine::GamepadMapper pad;
    pad.OnAxis(input, 0, GamepadAxis::LeftY, -0.8f);
    EXPECT_TRUE(input.GetButtonDown("Up"));
    EXPECT_FALSE(input.GetButton("Left"));
    // Coming from -0.8, a value of 0.4 ends Up because the stick has left that side, and does not
    // start Down because that takes 0.5.
    pad.OnAxis(input, 0, GamepadAxis::LeftY, 0.4f);  // past the centre but not far enough
    EXPECT_FALSE(input.GetButton("Up"));
    EXPECT_FALSE(input.GetButton("Down"));
    pad.OnAxis(input, 0, GamepadAxis::LeftY, 0.9f);
    EXPECT_TRUE(input.GetButton("Down"));
    pad.ReleaseAll(input);
    EXPECT_FALSE(input.GetButton("Down"));
}

TEST(GamepadMapperTest, StickWalksPastHalfAndStopsBelowAThird) {
    struct Step {
        float x;
        bool left, right;
    };
    // The steps share one pad and depend on their order: 0.45 from rest holds nothing, 0.55 starts
    // Right, the smaller 0.4 keeps it, and 0.3 ends it. Likewise -0.36 keeps Left only because
    // -0.6 came before.
    const std::vector<Step> steps = {
        {0.45f, false, false}, {0.55f, false, true}, {0.4f, false, true},  // held until below 0.35
        {0.3f, false, false},  {0.55f, false, true}, {-0.4f, false, false}, // a swing to the other
        {-0.6f, true, false},  {-0.36f, true, false}, {0.0f, false, false}, // side needs 0.5 there
    };
    Input input;
    engine::GamepadMapper pad;
    for (const Step& s : steps) {
        pad.OnAxis(input, 0, GamepadAxis::LeftX, s.x);
        EXPECT_EQ(input.GetButton("Left"), s.left) << s.x;
        EXPECT_EQ(input.GetButton("Right"), s.right) << s.x;
    }
}

TEST(PointerMapperTest, FingersGetSmallIdsAndMovesCountOnlyWhileDown) {
    Input input;
    engine::PointerMapper pointers;
    using Phase = engine::PointerInput::Phase;
    // A reference to Input's own list: actions the mapper adds later appear in it, and clearing it
    // empties the list in Input. No frame begins in this test, so the actions pile up in call
    // order.
    auto& out = input.PendingPointers();

    EXPECT_FALSE(input.MousePosition());
    pointers.MouseMotion(input, {5, 5});  // hovering: no action, but the place is kept
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(input.MousePosition(), (engine::Vec2{5, 5}));
    pointers.FingerDown(input, 9001, {10, 20});
    pointers.FingerDown(input, 42, {30, 40});
    // Frees id 1 while finger 42 keeps id 2; ids of fingers still down must not shift, or their
    // later drags would belong to another pointer.
    pointers.FingerUp(input, 9001, {11, 21});
    pointers.FingerDown(input, 77, {50, 60});  // takes the freed id 1
    pointers.FingerMotion(input, 42, {31, 41});
    pointers.FingerMotion(input, 5, {0, 0});  // unknown finger
    // The mouse reports as id 0 and fingers start at 1, so the two cannot collide.
    pointers.MouseButton(input, true, {100, 100});
    pointers.MouseMotion(input, {110, 100});

    struct Want {
        Phase phase;
        int id;
        engine::Vec2 at;
    };
    // Nine calls give seven actions: the hover and the unknown finger 5 add none.
    const std::vector<Want> want = {
        {Phase::Down, 1, {10, 20}}, {Phase::Down, 2, {30, 40}}, {Phase::Up, 1, {11, 21}},    {Phase::Down, 1, {50, 60}},
        {Phase::Drag, 2, {31, 41}}, {Phase::Down, 0, {100, 100}}, {Phase::Drag, 0, {110, 100}},
    };
    // Stops the test on a mismatch, because the loop below indexes the list by the expected size.
    ASSERT_EQ(out.size(), want.size());
    EXPECT_EQ(input.MousePosition(), (engine::Vec2{110, 100})) << "fingers do not move the mouse";
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(out[i].phase, want[i].phase) << i;
        EXPECT_EQ(out[i].pointerId, want[i].id) << i;
        EXPECT_EQ(out[i].screenPosition, want[i].at) << i;
    }

    // Focus lost: everything that is down comes up where it last was, once.
    out.clear();
    // Still down are the mouse, finger 77 and finger 42, which makes three releases. The second
    // call finds nothing down, so the count stays 3 and not 6.
    pointers.CancelAll(input);
    pointers.CancelAll(input);
    ASSERT_EQ(out.size(), 3u);
    for (const auto& p : out) EXPECT_EQ(p.phase, Phase::Up);
    // The mouse is released first, at the end of its drag and not at 100, 100 where it was
    // pressed.
    EXPECT_EQ(out[0].screenPosition, (engine::Vec2{110, 100}));
}
