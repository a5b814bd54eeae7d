// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// A tile that is not there until the player taps it: invisible from its creation, with a
// trigger collider (laid out so in the content) that lets bodies through and still takes
// the tap. A tap shows it and makes the collider solid, for good; later taps change
// nothing. Only the sprite on the tile's own object is hidden, so a faint marker on a
// child stays in sight for a curious player.
class TapActivateTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
