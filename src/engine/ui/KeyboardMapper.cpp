// SPDX-License-Identifier: MIT
#include "engine/ui/KeyboardMapper.h"

namespace engine {

// Tracks which scancodes are down and derives two things from them: the fixed keys, through
// KeyFor, and the actions, through the input's bindings. Handle drops repeats and unmatched
// releases first, then updates both; each key or action keeps a set of the scancodes holding it
// and is let go when that set empties.
bool KeyboardMapper::KeyFor(int scancode, Key& key) {
    switch (scancode) {
        case kScancodeLeft:
        case kScancodeA: key = Key::Left; return true;
        case kScancodeRight:
        case kScancodeD: key = Key::Right; return true;
        case kScancodeUp:
        case kScancodeW: key = Key::Up; return true;
        case kScancodeDown: key = Key::Down; return true;
        case kScancodeSpace: key = Key::Space; return true;
        case kScancodeReturn:
        case kScancodeKeypadEnter: key = Key::Enter; return true;
        case kScancodeEscape: key = Key::Escape; return true;
        case kScancodeTab: key = Key::Tab; return true;
        case kScancodeLeftShift:
        case kScancodeRightShift: key = Key::Shift; return true;
        case kScancodeR: key = Key::R; return true;
        default: return false;
    }
}

void KeyboardMapper::Handle(Input& input, const KeyboardEvent& e) {
    if (e.down && down_.count(e.scancode)) return;  // auto-repeat
    if (e.down) {
        down_.insert(e.scancode);
        input.NoteRawPress(InputBindings::Device::Keyboard, e.scancode);
    } else if (!down_.erase(e.scancode)) {
        // A key-up with no recorded down, such as one arriving after ReleaseAll, changes nothing.
        return;
    }
    Key key;
    if (KeyFor(e.scancode, key)) {
        std::set<int>& held = held_[static_cast<int>(key)];
        if (e.down) held.insert(e.scancode);
        else held.erase(e.scancode);
        // With Left arrow and A both down, lifting A leaves one scancode in the set, so Left stays
        // held.
        input.SetKey(key, !held.empty());
    }
    ApplyAction(input, e.scancode, e.down);
}

// A key going down holds the action bound to it now; going up, it lets go of whatever it
// held, so a binding changed while the key is down leaves nothing stuck.
void KeyboardMapper::ApplyAction(Input& input, int scancode, bool down) {
    if (down) {
        const InputBindings::Action* a = input.Bindings().HeldBy(InputBindings::Device::Keyboard, scancode);
        if (!a) return;
        actionHolds_[a->name].insert(scancode);
        input.SetButton(a->name, Input::kKeyboardSource, true);
        return;
    }
    // Searches the recorded holds, not the current bindings, and releases an action only when its
    // last scancode goes.
    for (auto& [name, holds] : actionHolds_)
        if (holds.erase(scancode) && holds.empty()) input.SetButton(name, Input::kKeyboardSource, false);
}

void KeyboardMapper::ReleaseAll(Input& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        held_[k].clear();
        input.SetKey(static_cast<Key>(k), false);
    }
    // Without this the next press of a key held at the time would be taken for auto-repeat and
    // dropped.
    down_.clear();
    actionHolds_.clear();
    input.ReleaseAllFrom(Input::kKeyboardSource);
}

}  // namespace engine
