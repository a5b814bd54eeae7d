// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// A brittle tile that the player taps away: a click, and it is gone at the end of the
// frame.
class TapDestroyTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
