#pragma once
#include "engine/core/Component.h"

namespace game {

// The level camera's two screens: the lower one (camera at y 0) while the character is at
// or below y 6, the upper one (camera at y 12) while it is above. The camera jumps between
// them in the frame the character crosses, after every frame step, and never moves
// sideways. Without a live character it stays where it is.
class CameraMover : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
