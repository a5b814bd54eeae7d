// SPDX-License-Identifier: MIT
#include "engine/render/ImagePieces.h"

#include <algorithm>

namespace engine {

namespace imagepieces {

// Turns a grid of tile kinds into a few rectangles, and adapts raw 32-bit pixels to the template
// in the header that fills that grid. Join scans each row for runs of one kind, then lengthens a
// piece from the row above when x, width and opacity all match. Open pieces are held as indices
// because out may reallocate as it grows.
std::vector<ImagePiece> Join(const std::vector<Kind>& kinds, int cols, int rows, int width, int height, int tile) {
    std::vector<ImagePiece> out;
    // Pieces that ended at the previous row and may still grow downwards.
    std::vector<size_t> open, nextOpen;
    for (int ty = 0; ty < rows; ++ty) {
        // The last row may be cut short: with height 40 and tile 16, row 2 starts at 32 and is 8
        // high.
        const int y = ty * tile, h = std::min(height, y + tile) - y;
        nextOpen.clear();
        for (int tx = 0; tx < cols;) {
            const Kind k = kinds[static_cast<size_t>(ty) * cols + tx];
            int end = tx + 1;
            while (end < cols && kinds[static_cast<size_t>(ty) * cols + end] == k) ++end;
            if (k != Kind::Empty) {
                const int x = tx * tile, w = std::min(width, end * tile) - x;
                const bool opaque = k == Kind::Opaque;
                auto same = std::find_if(open.begin(), open.end(), [&](size_t i) {
                    return out[i].x == x && out[i].w == w && out[i].opaque == opaque;
                });
                if (same != open.end()) {
                    out[*same].h += h;
                    nextOpen.push_back(*same);
                } else {
                    out.push_back({x, y, w, h, opaque});
                    nextOpen.push_back(out.size() - 1);
                }
            }
            tx = end;
        }
        // A piece that was not extended in this row drops out here, so a gap ends it for good.
        std::swap(open, nextOpen);
    }
    return out;
}

}  // namespace imagepieces

std::vector<ImagePiece> SplitByAlpha(const std::uint32_t* pixels, int width, int height, int pitch, int tile) {
    return SplitByAlpha(width, height, tile, [&](int x, int y) {
        return unsigned(pixels[static_cast<size_t>(y) * pitch + x] >> 24);
    });
}

}  // namespace engine
