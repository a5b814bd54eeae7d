// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/WholePixels.h"

#include <gtest/gtest.h>

namespace {

using engine::SteadyLength;
using engine::WholeStart;

// Tiles and scenery copies laid side by side, `length` apart from `first` on, at lengths
// that come out of the screen's arithmetic: whole, a hair over or under whole, fractional.
// Each lands at its rounded start with its steady length; together they leave no gap and
// overlap by a pixel at most, wherever the row stands.
TEST(WholePixels, PicturesSideBySideNeverLeaveAGap) {
    for (const float length : {32.0f, 32.00003f, 31.99997f, 37.5f, 40.1f, 56.47f, 1807.3f}) {
        for (float first = -3.0f; first < 3.0f; first += 0.0625f) {
            for (int k = 0; k < 40; ++k) {
                const float at = first + k * length;
                const int end = WholeStart(at) + SteadyLength(length);
                const int next = WholeStart(at + length);
                EXPECT_GE(end, next) << "gap after copy " << k << " of length " << length << " from " << first;
                EXPECT_LE(end - next, 1) << "copy " << k << " of length " << length << " from " << first;
            }
        }
    }
}

TEST(WholePixels, TheLengthIsTheSameWhereverThePictureStandsAndWholeLengthsStayWhole) {
    struct Case {
        float length;
        int pixels;
    } const cases[] = {{32.0f, 32}, {32.00003f, 32}, {31.99997f, 32}, {37.5f, 38}, {1807.01f, 1808}, {0.2f, 1}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(SteadyLength(c.length), c.pixels) << c.length;
}

}  // namespace
