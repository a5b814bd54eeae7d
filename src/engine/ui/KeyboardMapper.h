// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/core/Input.h"

namespace engine {

// A key going down or up, as a keyboard reports it. `scancode` is the key's USB HID usage
// id (its place on the keyboard, whatever the layout), which is exactly SDL's
// SDL_Scancode, so the window passes event.key.keysym.scancode unchanged.
struct KeyboardEvent {
    int scancode = 0;
    bool down = false;
};

// Turns keyboard events into the keys the menus read: the arrow keys, Space, Enter
// (main and keypad), Escape, Tab, Shift (either) and R; A, D and W are Left, Right and Up
// too (by place: Q, D and Z on a French keyboard). And into the game's actions: each
// action (a virtual button held by Input::kKeyboardSource) is held while any key the
// input's bindings give it is. A key or action stays held while any of its keyboard keys
// is (Left arrow and A). Auto-repeat needs no care: a key already held does not go down
// again.
class KeyboardMapper {
public:
    static constexpr int kScancodeA = 4, kScancodeD = 7, kScancodeR = 21, kScancodeW = 26;
    static constexpr int kScancodeReturn = 40, kScancodeEscape = 41, kScancodeSpace = 44;
    static constexpr int kScancodeRight = 79, kScancodeLeft = 80, kScancodeDown = 81, kScancodeUp = 82;
    static constexpr int kScancodeKeypadEnter = 88, kScancodeTab = 43;
    static constexpr int kScancodeLeftShift = 225, kScancodeRightShift = 229;

    // The key a scancode stands for; false for keys the game does not read.
    static bool KeyFor(int scancode, Key& key);

    void Handle(Input& input, const KeyboardEvent& e);
    // Lets go of every key (the window lost the focus: the key-up events go elsewhere).
    void ReleaseAll(Input& input);

private:
    void ApplyAction(Input& input, int scancode, bool down);

    std::set<int> held_[static_cast<int>(Key::Count)];  // the scancodes holding each key
    std::set<int> down_;                                // every scancode held
    std::map<std::string, std::set<int>> actionHolds_;  // the scancodes holding each action
};

}  // namespace engine
