// SPDX-License-Identifier: MIT
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of an image, in its pixels, and whether every pixel of it is fully opaque.
struct ImagePiece {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
    bool operator==(const ImagePiece&) const = default;
};

// Cuts an image into the few rectangles worth drawing: squares of `tile` pixels (smaller at
// the right and bottom edges) that are entirely transparent are left out, the rest are
// joined into wide rectangles (a run along a row, then runs of equal extent down the
// rows), each either fully opaque (drawn without blending) or not. Together the pieces
// cover every pixel whose alpha is above 0, and no pixel twice.
//
// `alphaAt(x, y)` gives the alpha of a pixel, 0..255.
template <class AlphaAt>
std::vector<ImagePiece> SplitByAlpha(int width, int height, int tile, AlphaAt alphaAt);

// The same over 32-bit pixels whose alpha is the top byte (ARGB8888); `pitch` in pixels.
std::vector<ImagePiece> SplitByAlpha(const std::uint32_t* pixels, int width, int height, int pitch, int tile);

// --- implementation ------------------------------------------------------------------

namespace imagepieces {
enum class Kind : std::uint8_t { Empty, Mixed, Opaque };
std::vector<ImagePiece> Join(const std::vector<Kind>& kinds, int cols, int rows, int width, int height, int tile);
}  // namespace imagepieces

template <class AlphaAt>
std::vector<ImagePiece> SplitByAlpha(int width, int height, int tile, AlphaAt alphaAt) {
    using imagepieces::Kind;
    if (width <= 0 || height <= 0) return {};
    if (tile <= 0) tile = 1;
    const int cols = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    std::vector<Kind> kinds(static_cast<size_t>(cols) * rows);
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            bool any = false, all = true;
            for (int y = ty * tile; y < std::min(height, (ty + 1) * tile) && (all || !any); ++y)
                for (int x = tx * tile; x < std::min(width, (tx + 1) * tile); ++x) {
                    const unsigned a = alphaAt(x, y);
                    any = any || a > 0;
                    all = all && a == 255;
                    if (any && !all) break;
                }
            kinds[static_cast<size_t>(ty) * cols + tx] = all ? Kind::Opaque : any ? Kind::Mixed : Kind::Empty;
        }
    return imagepieces::Join(kinds, cols, rows, width, height, tile);
}

}  // namespace engine
