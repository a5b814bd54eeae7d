// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace game {

// A brittle tile that the player taps away: a click, and it is gone at the end of the
// frame.
class TapDestroyTile : public engine::Component {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
