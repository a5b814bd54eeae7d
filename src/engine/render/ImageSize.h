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

// The size an SVG is authored at: the root element's width and height (plain numbers or
// px), else its viewBox, the way SDL_image's SVG loader sizes it. A single given side
// takes the other from the viewBox's aspect. nullopt when there is no <svg> element or no
// usable size.
std::optional<ImageSize> SvgImageSize(std::string_view text);

// Width and height from a PNG's header; nullopt when the bytes are not a PNG.
std::optional<ImageSize> PngImageSize(std::string_view bytes);

}  // namespace engine
