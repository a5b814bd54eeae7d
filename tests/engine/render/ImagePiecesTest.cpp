// SPDX-License-Identifier: MIT
#include "engine/render/ImagePieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ImagePiece;

// A picture drawn in characters, one per pixel: '.' clear, '#' opaque, '+' half.
struct Picture {
    std::vector<std::string> rows;
    int W() const { return int(rows[0].size()); }
    int H() const { return int(rows.size()); }
    unsigned Alpha(int x, int y) const {
        const char c = rows[size_t(y)][size_t(x)];
        return c == '#' ? 255 : c == '+' ? 128 : 0;
    }
    std::vector<ImagePiece> Split(int tile) const {
        return engine::SplitByAlpha(W(), H(), tile, [this](int x, int y) { return Alpha(x, y); });
    }
};

// Every pixel with alpha is in exactly one piece, no clear-only piece is kept, and an
// opaque piece holds nothing but opaque pixels.
void ExpectExactCover(const Picture& p, const std::vector<ImagePiece>& pieces) {
    std::vector<int> covered(size_t(p.W() * p.H()), 0);
    for (const ImagePiece& q : pieces) {
        bool anyAlpha = false;
        for (int y = q.y; y < q.y + q.h; ++y)
            for (int x = q.x; x < q.x + q.w; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < p.W() && y < p.H()) << "piece outside the picture";
                ++covered[size_t(y * p.W() + x)];
                anyAlpha = anyAlpha || p.Alpha(x, y) > 0;
                if (q.opaque) {
                    EXPECT_EQ(p.Alpha(x, y), 255u) << "at " << x << "," << y;
                }
            }
        EXPECT_TRUE(anyAlpha) << "a piece of clear pixels only at " << q.x << "," << q.y;
    }
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) {
            EXPECT_LE(covered[size_t(y * p.W() + x)], 1) << "drawn twice at " << x << "," << y;
            if (p.Alpha(x, y) > 0) {
                EXPECT_EQ(covered[size_t(y * p.W() + x)], 1) << "left out at " << x << "," << y;
            }
        }
}

TEST(ImagePiecesTest, AnOpaquePictureIsOnePieceAndAClearOneNone) {
    const Picture solid{{"#####", "#####", "#####"}};
    EXPECT_EQ(solid.Split(2), (std::vector<ImagePiece>{{0, 0, 5, 3, true}}));
    const Picture clear{{"....", "...."}};
    EXPECT_TRUE(clear.Split(2).empty());
}

// Hills: clear sky above, a ragged edge, solid ground below. The ground is one opaque
// piece; the edge is blended; the sky is skipped.
TEST(ImagePiecesTest, HillsSplitIntoClearEdgeAndSolidGround) {
    const Picture hills{{
        "........",
        "........",
        "...++...",
        "..####+.",
        "########",
        "########",
        "########",
        "########",
    }};
    const auto pieces = hills.Split(2);
    ExpectExactCover(hills, pieces);
    EXPECT_EQ(pieces, (std::vector<ImagePiece>{{2, 2, 6, 2, false}, {0, 4, 8, 4, true}}));
}

// Pictures whose size is no multiple of the tile, and scattered shapes (clouds, a vignette's
// corners), are still covered exactly.
TEST(ImagePiecesTest, RaggedSizesAndScatteredShapesAreCoveredExactly) {
    const std::vector<Picture> pictures{
        {{"+......+", "........", "........", "+......+", "#.....##"}},
        {{"..##..##.", "..##..##.", ".........", "+++......", "#########", "#########", "......+.."}},
        {{"#"}},
        {{"+"}},
    };
    for (const Picture& p : pictures)
        for (int tile : {1, 2, 3, 4, 16}) {
            SCOPED_TRACE("tile " + std::to_string(tile) + ", first row " + p.rows[0]);
            ExpectExactCover(p, p.Split(tile));
        }
}

TEST(ImagePiecesTest, ReadsTheAlphaByteOfArgbPixels) {
    // 4 x 2, pitch 5: the fifth pixel of each row lies outside the picture.
    const std::vector<std::uint32_t> px{0xFF000000u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x00000000u, 0x80FFFFFFu,
                                        0xFF123456u, 0xFF000000u, 0x00000000u, 0x00FFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(engine::SplitByAlpha(px.data(), 4, 2, 5, 2), (std::vector<ImagePiece>{{0, 0, 2, 2, true}}));
}

}  // namespace
