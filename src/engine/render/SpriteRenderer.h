// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's position, rotation and scale. `enabled` (of Component)
// switches the drawing on and off; a colour's alpha of 0 hides it as well. Of two
// sprites, the higher sortingOrder is drawn on top; on a tie, the one with the lower z
// (nearer the camera), then the one created later.
class SpriteRenderer final : public Component {
public:
    SpriteRef sprite;           // none: nothing is drawn
    Color color{1, 1, 1, 1};    // multiplies the sprite's own colours
    int sortingOrder = 0;
    bool flipX = false;         // mirrored about the pivot
    bool flipY = false;
};

}  // namespace engine
