// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The level camera's screens, stacked 12 units apart: the lower one (camera at y 0) while
// the character is at or below y 6, the upper one (camera at y 12) up to y 18, and so on
// up for as high as the character gets, so that it is never off the top of the screen.
// The camera jumps between them in the frame the character crosses, after every frame
// step, and never moves sideways. Without a live character it stays where it is.
class CameraMover : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // The camera's height for a character at `y`: 0, 12, 24, ... (never below 0).
    static float ScreenHeightFor(float y);

    void LateUpdate() override;
};

}  // namespace game
