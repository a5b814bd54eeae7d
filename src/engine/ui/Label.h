// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// Text in its UIRect (UTF-8, Russian as well as English), drawn in DejaVu Sans.
// `fontSize` is in reference pixels: the renderer multiplies it by the rect's scale.
// With `wrap`, lines break at spaces to fit the rectangle's width; explicit line breaks
// always break. Text that does not fit is drawn anyway, past the rectangle.
class Label final : public Component {
public:
    static constexpr Color kInk{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1};

    std::string text;
    float fontSize = 48;
    Color color = kInk;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    // Text is for reading: by default a label lets pointers through to what lies under it
    // (the button it sits on, or the world).
    bool raycastTarget = false;
};

}  // namespace engine
