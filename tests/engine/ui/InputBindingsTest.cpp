// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/InputBindings.h"
#include "engine/ui/GamepadMapper.h"
#include "engine/ui/KeyboardMapper.h"

namespace {

using engine::GamepadButton;
using engine::InputBindings;
using Device = InputBindings::Device;
using Result = InputBindings::BindResult;

constexpr int kA = 4, kD = 7, kJ = 13, kK = 14, kR = 21, kW = 26, kEscape = 41, kSpace = 44, kF11 = 68;
constexpr int kRightArrow = 79, kLeftArrow = 80, kUpArrow = 82;

int Pad(GamepadButton b) { return static_cast<int>(b); }
std::vector<int> PadCodes(const InputBindings& b, const std::string& action) {
    std::vector<int> codes;
    for (GamepadButton p : b.Find(action)->pad) codes.push_back(Pad(p));
    return codes;
}
std::vector<int> Codes(const InputBindings& b, Device d, const std::string& action) {
    return d == Device::Keyboard ? b.Find(action)->keys : PadCodes(b, action);
}

// From the defaults, one bind: what it answers and what the two actions it touches hold.
TEST(InputBindingsTest, ABindSwapsWithTheActionHoldingTheCodeOrIsRefused) {
    struct Case {
        std::string action;
        Device device;
        int code;
        Result result;
        std::string other;           // named by the answer
        std::vector<int> actionHas;  // afterwards
        std::vector<int> otherHas;   // afterwards, when another action is named
    };
    const std::vector<Case> cases = {
        {"Jump", Device::Keyboard, kJ, Result::Bound, "", {kJ}, {}},
        {"Jump", Device::Keyboard, kSpace, Result::Bound, "", {kSpace}, {}},
        // Restart takes the jump's keys.
        {"Jump", Device::Keyboard, kR, Result::Swapped, "Restart", {kR}, {kSpace, kUpArrow, kW}},
        {"Left", Device::Keyboard, kD, Result::Swapped, "Right", {kD}, {kLeftArrow, kA}},
        // The pause's Escape is not for the jump: the jump keeps its other defaults.
        {"Pause", Device::Keyboard, kSpace, Result::Swapped, "Jump", {kSpace}, {kUpArrow, kW}},
        // Restart could take neither Escape nor its own R: nothing would be left to it.
        {"Pause", Device::Keyboard, kR, Result::Refused, "Restart", {kEscape}, {kR}},
        {"Left", Device::Keyboard, kEscape, Result::Refused, "", {kLeftArrow, kA}, {}},
        {"Left", Device::Keyboard, kF11, Result::Refused, "", {kLeftArrow, kA}, {}},
        {"Left", Device::Keyboard, 300, Result::Refused, "", {kLeftArrow, kA}, {}},  // no such key
        {"Jump", Device::Pad, Pad(GamepadButton::East), Result::Bound, "", {Pad(GamepadButton::East)}, {}},
        {"Jump",
         Device::Pad,
         Pad(GamepadButton::Start),
         Result::Swapped,
         "Pause",
         {Pad(GamepadButton::Start)},
         {Pad(GamepadButton::South)}},
        {"Jump", Device::Pad, Pad(GamepadButton::Other), Result::Refused, "", {Pad(GamepadButton::South)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + " <- " + std::to_string(c.code));
        InputBindings b;
        const auto outcome = b.Bind(c.action, c.device, c.code);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.other, c.other);
        EXPECT_EQ(Codes(b, c.device, c.action), c.actionHas);
        if (!c.other.empty()) {
            EXPECT_EQ(Codes(b, c.device, c.other), c.otherHas);
        }
        // Never one code on two actions.
        for (const auto& a : b.Actions())
            for (int code : Codes(b, c.device, a.name)) EXPECT_EQ(b.HeldBy(c.device, code)->name, a.name);
    }
    EXPECT_EQ(InputBindings().Bind("Fly", Device::Keyboard, kJ).result, Result::Unknown);
}

// What is stored reads back as it was; a damaged or clashing stored value leaves its own
// action on its defaults and every other stored action as stored.
TEST(InputBindingsTest, StoredBindingsReadBackAndABadOneFallsBackAlone) {
    InputBindings played;
    played.Bind("Jump", Device::Keyboard, kJ);
    played.Bind("Left", Device::Keyboard, kD);  // swapped: Right has the arrow and A
    played.Bind("Restart", Device::Pad, Pad(GamepadButton::North));
    for (Device d : {Device::Keyboard, Device::Pad}) {
        std::vector<std::pair<std::string, int>> stored;
        for (const auto& a : played.Actions()) stored.emplace_back(a.name, *played.Packed(a.name, d));
        InputBindings read;
        EXPECT_TRUE(read.Load(d, stored).empty());
        for (const auto& a : played.Actions()) EXPECT_EQ(Codes(read, d, a.name), Codes(played, d, a.name)) << a.name;
    }

    struct Case {
        const char* what;
        int jump;  // stored for the jump, with the left's K stored too
    };
    const std::vector<Case> bad = {
        {"not positive", -5},
        {"zero", 0},
        {"past three keys", 1 << 27},
        {"a key with no name", 300},
        {"a key twice", kJ | (kJ << 9)},
        {"Escape", kEscape},
        {"the left's key", kK},
        {"a key of an action not stored", kR},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        InputBindings read;
        read.Bind("Jump", Device::Keyboard, kJ);  // what was there before is not kept
        const auto refused = read.Load(Device::Keyboard, {{"Left", kK}, {"Jump", c.jump}});
        EXPECT_EQ(refused, std::vector<std::string>{"Jump"});
        EXPECT_EQ(read.Find("Jump")->keys, InputBindings::Defaults()[2].keys);
        EXPECT_EQ(read.Find("Left")->keys, std::vector<int>{kK});
        EXPECT_EQ(read.Find("Restart")->keys, std::vector<int>{kR});
    }
    // A stored action that took a default of one not stored: that one does without it.
    InputBindings read;
    EXPECT_TRUE(read.Load(Device::Keyboard, {{"Left", kW}, {"Jump", kSpace}}).empty());
    EXPECT_EQ(read.Find("Jump")->keys, std::vector<int>{kSpace});
    EXPECT_EQ(read.Find("Left")->keys, std::vector<int>{kW});
    EXPECT_EQ(read.Find("Right")->keys, (std::vector<int>{kRightArrow, kD}));
}

TEST(InputBindingsTest, TheMappersHoldWhatTheBindingsSay) {
    engine::Input input;
    engine::KeyboardMapper keyboard;
    engine::GamepadMapper pad;
    input.Bindings().Bind("Jump", Device::Keyboard, kJ);
    keyboard.Handle(input, {kSpace, true});
    EXPECT_FALSE(input.GetButton("Jump")) << "Space gave up the jump";
    EXPECT_TRUE(input.GetKey(engine::Key::Space)) << "the menus still read it";
    keyboard.Handle(input, {kJ, true});
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    ASSERT_EQ(input.RawPresses().size(), 2u);
    EXPECT_EQ(input.RawPresses()[1].code, kJ);

    // Bound elsewhere while held: letting go still lets go of the jump.
    input.Bindings().Bind("Jump", Device::Keyboard, kK);
    keyboard.Handle(input, {kJ, false});
    EXPECT_FALSE(input.GetButton("Jump"));

    input.Bindings().Bind("Left", Device::Pad, Pad(GamepadButton::West));
    pad.OnButton(input, 0, GamepadButton::DPadLeft, true);
    EXPECT_FALSE(input.GetButton("Left"));
    pad.OnButton(input, 0, GamepadButton::West, true);
    EXPECT_TRUE(input.GetButton("Left"));
    pad.OnButton(input, 0, GamepadButton::West, false);
    pad.OnAxis(input, 0, engine::GamepadAxis::LeftX, -0.9f);
    EXPECT_TRUE(input.GetButton("Left")) << "the stick always walks";
}

}  // namespace
