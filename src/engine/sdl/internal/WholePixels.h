// SPDX-License-Identifier: MIT
#pragma once
#include <cmath>

namespace engine {

// Where an upright picture lands in whole pixels: sharp, drawn pixel for pixel from a raster
// made for that size.
//
// Its top left corner goes to the nearest pixel. Its size is rounded up, and so it is the
// same wherever the picture stands: rounding both edges instead makes a drifting picture a
// pixel wider or narrower from one frame to the next, and each width is a picture of its own
// to rasterise and keep.
// Rounded up, pictures side by side (tiles, copies of the scenery) overlap by a pixel at
// most and never leave a gap between them; the world's painter leaves that pixel out where
// it would double a see-through picture (SdlWorldPainter's `kept`).
// Halves go the same way left and right of 0 (std::round would take -2.5 to -3 but 29.5 to
// 30, and open a gap between a picture just off the left edge and the next).
inline int WholeStart(float at) { return int(std::floor(at + 0.5f)); }

inline int SteadyLength(float length) {
    // A length meant to be whole (32 px tiles) that comes out of the arithmetic a hair over
    // stays whole.
    constexpr float kTolerance = 1e-3f;
    return int(std::ceil(length - kTolerance));
}

}  // namespace engine
