// SPDX-License-Identifier: MIT
// A large picture made in bands on several threads is the picture made whole: the same
// size, no seam or shift, and edges that cross a band border rounded at most a step apart.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/internal/BandedSvg.h"
#include "engine/sdl/internal/SdlHandle.h"

namespace {

using engine::BandedSvg;
using engine::SdlHandle;

std::string Svg(const std::string& root, const std::string& body) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" )svg" + root + ">" + body + "</svg>";
}

const std::string kGradient =
    R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="400">)svg"
    R"svg(<stop offset="0" stop-color="#8ECAE6"/><stop offset="1" stop-color="#D8F0F8"/></linearGradient></defs>)svg";
const std::string kFrame = R"svg(width="1000" height="800" viewBox="0 0 500 400")svg";

// Open sky over its top two bands at 700 x 560, then a hill and a stroked circle.
const std::string kLandscape = Svg(
    kFrame, kGradient +
                R"svg(<rect width="500" height="400" fill="url(#g)"/>)svg"
                R"svg(<circle cx="250" cy="290" r="80" fill="#7F5A3F" stroke="#203040" stroke-width="7"/>)svg"
                R"svg(<path d="M0,310 C120,250 200,330 320,280 S460,300 500,260 V400 H0 Z" fill="#6A994E"/>)svg");

// The picture as the rasteriser makes it in one piece, in the textures' byte order.
SdlHandle<SDL_Surface> Whole(const std::string& svg, int width, int height) {
    const SdlHandle<SDL_RWops> rw(SDL_RWFromConstMem(svg.data(), int(svg.size())));
    const SdlHandle<SDL_Surface> made(IMG_LoadSizedSVG_RW(rw.get(), width, height));
    if (!made) return nullptr;
    return SdlHandle<SDL_Surface>(SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

std::uint32_t Pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[std::ptrdiff_t(y) * (s.pitch / 4) + x];
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// Every band on a thread of its own, the last one first: the order they finish in is not
// the order of the rows.
BandedSvg::Picture MadeInBands(BandedSvg& banded) {
    std::vector<int> finishedLast(size_t(banded.BandCount()), 0);
    {
        std::vector<std::jthread> threads;
        for (int k = banded.BandCount() - 1; k >= 0; --k)
            threads.emplace_back([&, k] { finishedLast[size_t(k)] = banded.MakeBand(k) ? 1 : 0; });
    }
    EXPECT_EQ(std::count(finishedLast.begin(), finishedLast.end(), 1), 1) << "one call finishes the picture";
    std::optional<BandedSvg::Picture> picture = banded.Take();
    if (!picture) ADD_FAILURE() << "a band did not come out";
    return picture ? std::move(*picture) : BandedSvg::Picture{};
}

TEST(BandedSvg, APictureMadeInBandsIsThePictureMadeWhole) {
    const int w = 700, h = 560;
    const auto banded = BandedSvg::For(kLandscape, w, h);
    ASSERT_TRUE(banded);
    EXPECT_EQ(banded->BandCount(), 5);  // 560 rows in bands of 128
    const BandedSvg::Picture picture = MadeInBands(*banded);
    const SdlHandle<SDL_Surface> whole = Whole(kLandscape, w, h);
    ASSERT_TRUE(picture.surface && whole);
    EXPECT_EQ(picture.oneColumnWidth, 0) << "rows of a hill are not one colour";
    ASSERT_EQ(picture.surface->w, whole->w);
    ASSERT_EQ(picture.surface->h, whole->h);
    int off = 0, worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = LargestChannelDifference(Pixel(*picture.surface, x, y), Pixel(*whole, x, y));
            worst = std::max(worst, d);
            off += d > 0 ? 1 : 0;
        }
    EXPECT_LE(worst, 3) << "no pixel off by more than an edge's rounding";
    EXPECT_LT(off, w * h / 200) << "and few of them at all";
    // The sky's bands kept only their column and were filled from it.
    for (const int y : {0, 64, 200})
        EXPECT_EQ(LargestChannelDifference(Pixel(*picture.surface, w / 2, y), Pixel(*whole, w / 2, y)), 0) << y;
}

// Rows of one colour that the text does not promise (the sky in a group): every band finds
// them even, and the picture is kept as its one column.
TEST(BandedSvg, APictureWhoseBandsAreAllEvenRowsIsItsOneColumn) {
    const std::string sky = Svg(kFrame, kGradient + R"svg(<g><rect width="500" height="400" fill="url(#g)"/></g>)svg");
    const int w = 900, h = 720;
    const auto banded = BandedSvg::For(sky, w, h);
    ASSERT_TRUE(banded);
    const BandedSvg::Picture picture = MadeInBands(*banded);
    const SdlHandle<SDL_Surface> whole = Whole(sky, w, h);
    ASSERT_TRUE(picture.surface && whole);
    EXPECT_EQ(picture.oneColumnWidth, w);
    EXPECT_EQ(picture.surface->w, 1);
    ASSERT_EQ(picture.surface->h, whole->h);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        worst = std::max(worst, LargestChannelDifference(Pixel(*picture.surface, 0, y), Pixel(*whole, 0, y)));
    EXPECT_LE(worst, 1);
    EXPECT_GT(LargestChannelDifference(Pixel(*whole, 0, 0), Pixel(*whole, 0, h - 1)), 50)
        << "a gradient, not one colour";
}

TEST(BandedSvg, OnlyLargePicturesWhoseFrameCanBeCutAreMadeInBands) {
    const std::string body = R"svg(<circle cx="250" cy="200" r="150" fill="#0a0"/>)svg";
    const struct {
        const char* what;
        std::string svg;
        int width, height;
    } cases[] = {
        {"under 512 x 512 pixels", Svg(kFrame, body), 500, 400},
        {"under two bands high", Svg(R"svg(width="2000" height="200" viewBox="0 0 2000 200")svg", body), 2000, 200},
        {"no viewBox", Svg(R"svg(width="1000" height="800")svg", body), 1000, 800},
        {"a size with units", Svg(R"svg(width="1000px" height="800px" viewBox="0 0 500 400")svg", body), 1000, 800},
        {"preserveAspectRatio",
         Svg(R"svg(width="1000" height="800" viewBox="0 0 500 400" preserveAspectRatio="none")svg", body), 1000, 800},
        {"a viewBox of another shape", Svg(R"svg(width="1000" height="800" viewBox="0 0 500 500")svg", body), 1000,
         800},
        {"a sky by its text, made as one narrow cut",
         Svg(kFrame, kGradient + R"svg(<rect width="500" height="400" fill="url(#g)"/>)svg"), 1000, 800},
    };
    for (const auto& c : cases) EXPECT_FALSE(BandedSvg::For(c.svg, c.width, c.height)) << c.what;
    EXPECT_TRUE(BandedSvg::For(Svg(kFrame, body), 1000, 800)) << "the same picture, large enough";
}

}  // namespace
