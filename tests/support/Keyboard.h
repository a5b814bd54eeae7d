// SPDX-License-Identifier: MIT
#pragma once
// The keyboard as the window feeds it: a named key goes down or up through the engine's
// keyboard mapper, by the scancode of its main key, so it holds the actions bound to that
// key too (Right walks, Space jumps, R restarts) as well as the key the menus read.
#include "engine/core/Input.h"
#include "engine/ui/KeyboardMapper.h"

namespace testsupport {

inline int ScancodeOf(engine::Key k) {
    using M = engine::KeyboardMapper;
    switch (k) {
        case engine::Key::Left: return M::kScancodeLeft;
        case engine::Key::Right: return M::kScancodeRight;
        case engine::Key::Up: return M::kScancodeUp;
        case engine::Key::Down: return M::kScancodeDown;
        case engine::Key::Space: return M::kScancodeSpace;
        case engine::Key::Enter: return M::kScancodeReturn;
        case engine::Key::Escape: return M::kScancodeEscape;
        case engine::Key::Tab: return M::kScancodeTab;
        case engine::Key::Shift: return M::kScancodeLeftShift;
        case engine::Key::R: return M::kScancodeR;
        case engine::Key::Count: break;
    }
    return 0;
}

class Keyboard {
public:
    void Set(engine::Input& input, engine::Key k, bool held) { mapper_.Handle(input, {ScancodeOf(k), held}); }
    void SetScancode(engine::Input& input, int scancode, bool held) { mapper_.Handle(input, {scancode, held}); }

private:
    engine::KeyboardMapper mapper_;
};

}  // namespace testsupport
