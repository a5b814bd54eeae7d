// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace game {

// The kinds of popup window. The queue keeps at most one window of each kind.
enum class PopupTypes : std::int32_t {
    HINT = 0,  // the level hint (PopupWindowHint)
};

}  // namespace game
