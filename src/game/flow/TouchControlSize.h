// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Gives an on-screen game control (walk, jump) its large touch area when the player asks
// for large touch controls, and its own back when not; the change holds from the frame
// after it is made. Its picture may grow too (largeSize, largePosition), where a layout
// has room: the levels' own stand right above and beside the normal pictures, so the
// level template grows the touch areas only, which nothing draws.
class TouchControlSize : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    // Unset (0, 0): the picture keeps its size and place.
    engine::Vec2 largeSize{0, 0};
    engine::Vec2 largePosition{0, 0};  // the rectangle's anchored position when large
    float largeHitPadding = 70;        // the touch area around it when large

    bool Large() const { return large; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(bool makeLarge);

    engine::Vec2 normalSize, normalPosition;
    float normalHitPadding = 0;
    bool large = false;
};

}  // namespace game
