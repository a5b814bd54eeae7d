// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// A colour channel of 0..1 as SDL's byte; values beyond the range are clamped (a sprite
// colour's alpha above 1 draws fully opaque).
inline Uint8 ColorByte(float f) {
    if (!(f > 0)) return 0;  // NaN too
    return static_cast<Uint8>(std::lround(std::min(f, 1.0f) * 255));
}

}  // namespace engine
