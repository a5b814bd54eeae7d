// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace game {

// Whether the popup queue has a window on screen.
enum class PopupStatus : std::int32_t {
    SHOWN = 0,   // from the moment a window is taken from the queue until it has slid out
    HIDDEN = 1,  // nothing on screen
};

}  // namespace game
