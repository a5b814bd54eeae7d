// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string_view>

namespace engine {

// The largest side, in pixels, of an image the game will decode or rasterise: an SVG is
// drawn at most this large, and a PNG that says it is larger is refused from its header,
// before any memory is spent on its pixels.
inline constexpr int kMaxImageSide = 4096;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The sides an SVG is authored at, in pixels, as its text gives them: the root element's
// width and height (plain numbers or px), else its viewBox, the way SDL_image's SVG loader
// sizes it. A single given side takes the other from the viewBox's aspect. Not checked:
// a side may be 0, negative, huge or not a number at all. nullopt when there is no <svg>
// element or no size it can use.
struct SvgSides {
    double width = 0;
    double height = 0;
};
std::optional<SvgSides> SvgAuthoredSides(std::string_view text);

// Whole pixels for sides given as numbers: each rounded up, and nullopt unless both are
// finite and come to 1 to kMaxImageSide pixels.
std::optional<ImageSize> WholeImageSize(double width, double height);

// SvgAuthoredSides in whole pixels; nullopt also when a side is out of range.
std::optional<ImageSize> SvgImageSize(std::string_view text);

// Width and height from a PNG's header; nullopt when the bytes are not a PNG.
std::optional<ImageSize> PngImageSize(std::string_view bytes);

}  // namespace engine
