// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// One frame animation of an Animator and the condition that selects it: it plays while the
// bool parameter `parameter` has `value` (an empty parameter always holds).
struct AnimationState {
    std::string parameter;
    bool value = true;
    std::vector<SpriteRef> frames;
    float fps = 8;
    bool loop = true;  // false: stays on the last frame
};

}  // namespace engine
