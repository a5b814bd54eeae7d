// SPDX-License-Identifier: MIT
#pragma once
#include "engine/content/EnumNames.h"

namespace engine {

// Where a label's text sits inside its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (screen order, as the text is drawn).
inline float VerticalFraction(TextAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

template <>
struct EnumNames<TextAlignment> {
    static constexpr EnumName<TextAlignment> values[] = {
        {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight},
    };
};

}  // namespace engine
