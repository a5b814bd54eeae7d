// SPDX-License-Identifier: MIT
#include "engine/ui/KeyboardMapper.h"

namespace engine {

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
    Key key;
    if (!KeyFor(e.scancode, key)) return;
    std::set<int>& held = held_[static_cast<int>(key)];
    if (e.down) held.insert(e.scancode);
    else held.erase(e.scancode);
    input.SetKey(key, !held.empty());
}

void KeyboardMapper::ReleaseAll(Input& input) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        held_[k].clear();
        input.SetKey(static_cast<Key>(k), false);
    }
}

}  // namespace engine
