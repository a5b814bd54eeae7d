// SPDX-License-Identifier: MIT
#pragma once
#include <string_view>

namespace engine {

// Whether every row of an SVG's picture is one colour all across, read from its text
// alone, before anything is rasterised: rectangles that each span the view box's whole
// width (`boxLeft`, `boxWidth`), filled with a colour or with a linear gradient that runs
// straight down (x1 = x2) — a sky. Anything else says no: another element, text, a
// transform, a style, an opacity, a stroke, rounded corners, a gradient that runs across or
// is not defined. A no costs nothing but time: the picture is then made whole and its rows
// looked at.
bool RowsAreOneColourByConstruction(std::string_view svg, float boxLeft, float boxWidth);

}  // namespace engine
