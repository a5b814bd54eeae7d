// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/sdl/internal/SvgMarkup.h"

namespace engine {

// The outermost element of an SVG, when it gives its size in plain numbers and a viewBox
// of the same shape, so that a part of the picture can be cut out by narrowing both: a
// band of rows, or its leftmost columns. Anything else (units, preserveAspectRatio, a
// viewBox of another shape, which is centred in the picture and would be centred anew)
// is not read.
struct SvgFrame {
    std::size_t tagBegin = 0, tagEnd = 0;  // "<svg" up to its closing ">" (or "/>")
    SvgTag::Attribute width, height, viewBox;
    float w = 0, h = 0, box[4] = {0, 0, 0, 0};

    static std::optional<SvgFrame> Read(const std::string& svg);

    // The picture made to fit `pixelsWide` x `pixelsHigh` (as IMG_LoadSizedSVG_RW makes it):
    // pixels per unit of its size, and its size in whole pixels.
    struct Fit {
        float scale;
        int w, h;
    };
    Fit FitIn(int pixelsWide, int pixelsHigh) const;

    // The same picture cut down to `rows` rows from row `top`, when the whole is drawn at
    // `scale` pixels per unit of its size.
    std::string Band(const std::string& svg, float scale, int top, int rows) const;
    // The same picture cut down to its `columns` leftmost columns, drawn at `scale`.
    std::string LeftColumns(const std::string& svg, float scale, int columns) const;

private:
    // The picture with the size and view box given instead of its own.
    std::string Cut(const std::string& svg, float sizeW, float sizeH, float boxX, float boxY, float boxW,
                    float boxH) const;
};

}  // namespace engine
