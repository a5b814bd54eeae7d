// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// A picture (or, without a sprite, a plain rectangle of `color`) filling its UIRect.
// `enabled` switches the drawing; an alpha of 0 hides it but still takes pointers, so a
// see-through area can catch presses.
class Image final : public Component {
public:
    SpriteRef sprite;            // none: a rectangle of `color`
    Color color{1, 1, 1, 1};     // the game's colour; multiplies the sprite
    bool raycastTarget = true;   // takes pointers (before what lies under it)
    bool preserveAspect = false; // fit the sprite inside the rectangle instead of stretching

    // Set by a Button while it is pressed or not interactable; it multiplies `color` when
    // drawn but is never seen in `color`, so game code that reads and writes the colour
    // does not pick up a press tint.
    Color tint{1, 1, 1, 1};

    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

}  // namespace engine
