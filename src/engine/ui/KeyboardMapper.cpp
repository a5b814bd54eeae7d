#include "engine/ui/KeyboardMapper.h"

namespace engine {

bool KeyboardMapper::KeyFor(int scancode, Key& key) {
    switch (scancode) {
        case kScancodeLeft: key = Key::Left; return true;
        case kScancodeRight: key = Key::Right; return true;
        case kScancodeUp: key = Key::Up; return true;
        case kScancodeDown: key = Key::Down; return true;
        case kScancodeSpace: key = Key::Space; return true;
        case kScancodeReturn:
        case kScancodeKeypadEnter: key = Key::Enter; return true;
        case kScancodeEscape: key = Key::Escape; return true;
        default: return false;
    }
}

void KeyboardMapper::Handle(Input& input, const KeyboardEvent& e) const {
    Key key;
    if (KeyFor(e.scancode, key)) input.SetKey(key, e.down);
}

void KeyboardMapper::ReleaseAll(Input& input) const {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
}

}  // namespace engine
