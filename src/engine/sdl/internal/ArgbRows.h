// SPDX-License-Identifier: MIT
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

// Pictures at least this wide whose every row is one colour (the sky's gradient) are kept
// one pixel wide and stretched across where they are drawn.
inline constexpr int kOneColumnFromWidth = 64;

// The rasteriser's byte order (ABGR8888) turned into the textures' (ARGB8888).
inline std::uint32_t AbgrToArgb(std::uint32_t p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// Row `y` of 32-bit pixels `pitch` bytes apart.
inline std::uint32_t* Row(void* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch);
}

// One colour all across (alpha in the top byte, either byte order). The last pixel may be
// fainter: the rasteriser keeps the picture's shape, and a size rounded up to whole pixels
// leaves the shape a fraction of a pixel short of it.
inline bool RowIsEven(const std::uint32_t* row, int width) {
    const std::uint32_t first = row[0], last = row[width - 1];
    if (!std::all_of(row + 1, row + width - 1, [&](std::uint32_t p) { return p == first; })) return false;
    return last == first || (last >> 24) < (first >> 24);
}

}  // namespace engine
