// SPDX-License-Identifier: MIT
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <set>

#include "DisplayScene.h"
#include "engine/render/PostProcessProfile.h"

namespace {

using namespace displaytest;

// Inclusive bounds of the pixels added so far. The starting extremes make the first Add set all
// four edges: (10, 4) then (7, 9) gives x 7 to 10 and y 4 to 9. While count is 0 the edges
// describe no pixel.
struct Box {
    int count = 0;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    void Add(int x, int y) {
        ++count;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    float CentreX() const { return (x0 + x1) / 2.0f; }
};

// Allows one pixel of slack on each side, both ends included: x 100 with w 50 accepts 99 to 151.
bool Inside(const engine::ScreenRect& r, int x, int y) {
    return x >= r.x - 1 && x <= r.x + r.w + 1 && y >= r.y - 1 && y <= r.y + r.h + 1;
}

// The label's rectangle as the layout puts it, in the window's pixels (`k`: window pixels
// per pixel of the drawing resolution).
engine::ScreenRect InWindow(const engine::SceneObject& o, engine::Vec2 screen, float k) {
    // The layout runs at the drawing resolution and is scaled afterwards, so k must be the
    // window's width over that of `screen`.
    engine::ScreenRect r = engine::LayoutRect(o, screen);
    return {r.x * k, r.y * k, r.w * k, r.h * k, r.scale * k};
}

// Ink pixels inside each of two rectangles, and anywhere else.
struct InkSplit {
    Box first, second;
    int elsewhere = 0;
};

// Each ink pixel is counted once. One lying in both rectangles goes to `a`, so the split tells the
// labels apart only where their rectangles don't overlap.
InkSplit SplitInk(const SDL_Surface& s, const engine::ScreenRect& a, const engine::ScreenRect& b) {
    InkSplit split;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            if (!IsInk(PixelAt(s, x, y))) continue;
            if (Inside(a, x, y))
                split.first.Add(x, y);
            else if (Inside(b, x, y))
                split.second.Add(x, y);
            else
                ++split.elsewhere;
        }
    return split;
}

// Where the layout puts the labels, checked on the picture: all ink lies in the two
// label rectangles, the upper-left label starts at its rectangle's upper left corner and
// the centred one is centred.
void ExpectLabelsWhereTheLayoutPutsThem(const SDL_Surface& shot, const engine::ScreenRect& english,
                                        const engine::ScreenRect& russian) {
    const InkSplit ink = SplitInk(shot, english, russian);
    EXPECT_EQ(ink.elsewhere, 0) << "text drawn outside the labels' rectangles";
    // These checks don't stop the function. A label with no ink also fails the position checks
    // below, as its box still holds the INT_MAX and INT_MIN starts.
    EXPECT_GT(ink.first.count, 300) << "the English label shows";
    EXPECT_GT(ink.second.count, 1000) << "the Russian label shows";
    EXPECT_NEAR(ink.first.x0, english.x, 8) << "upper left: the text starts at the left edge";
    // The vertical tolerances are shares of the label's height, so they grow with the window
    // scale; the horizontal ones are fixed pixel counts.
    EXPECT_NEAR(ink.first.y0, english.y, 0.35f * english.h) << "upper left: the text starts at the top";
    EXPECT_NEAR(ink.second.CentreX(), russian.x + russian.w / 2, 6) << "centred";
    EXPECT_NEAR((ink.second.y0 + ink.second.y1) / 2.0f, russian.y + russian.h / 2, 0.2f * russian.h) << "middle";
}

TEST_F(DisplayScene, DrawsTheSpriteAndBothLabelsWhereTheLayoutPutsThem) {
    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    // The sample points below are fixed pixels of a 1280 x 720 picture, so another size ends the
    // test here.
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    Keep("scene");

    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; y += 3)
        for (int x = 0; x < shot->w; x += 3) {
            const Rgb c = PixelAt(*shot, x, y);
            // Packs the three channels into one number, so the set counts distinct colours among
            // every third pixel each way.
            colours.insert(Uint32(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GT(colours.size(), 20u) << "not blank: sky, crate, outline and anti-aliased text";

    EXPECT_TRUE(Near(PixelAt(*shot, 10, 300), kSky, 2)) << "the camera's background";
    EXPECT_TRUE(Near(PixelAt(*shot, 640, 360), kCrate, 2)) << "the crate in the middle";
    // Two units at 720 / 12.75 pixels per unit: 113 pixels wide, centred.
    EXPECT_TRUE(Near(PixelAt(*shot, 640 - 45, 360), kCrate, 2));
    // The crate's left edge is near 640 - 56.5 = 583.5, so x 578 lies just outside it and 595
    // above just inside.
    EXPECT_TRUE(Near(PixelAt(*shot, 640 - 62, 360), kSky, 2)) << "and no wider";

    const engine::Vec2 screen{1280, 720};
    ExpectLabelsWhereTheLayoutPutsThem(*shot, InWindow(*english, screen, 1), InWindow(*russian, screen, 1));
}

TEST_F(DisplayScene, ALoweredResolutionIsDrawnSmallAndScaledUpToTheWindow) {
    // Set before the capture, so the frame is drawn at 640 x 360. The crate is then about 56
    // pixels wide and doubles to the same 113 in the window, which is why the sample points are
    // unchanged.
    platform->Device().SetResolution(640, 360, false);
    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    Keep("lowered-resolution");
    EXPECT_EQ(platform->Device().ScreenWidth(), 640);
    EXPECT_EQ(shot->w, 1280) << "the window keeps its size";
    EXPECT_TRUE(Near(PixelAt(*shot, 640, 360), kCrate, 3));
    EXPECT_TRUE(Near(PixelAt(*shot, 640 - 62, 360), kSky, 3));
    const engine::Vec2 screen{640, 360};
    // The factor 2 is 1280 / 640, taking layout pixels to window pixels.
    ExpectLabelsWhereTheLayoutPutsThem(*shot, InWindow(*english, screen, 2), InWindow(*russian, screen, 2));
}

TEST_F(DisplayScene, TheCamerasProfileTintsThePictureAndDarkensItsCorners) {
    // Taken before any profile is set, as the baseline for both the tint and the corner.
    SurfacePtr plain = Capture();
    dir.Write("postprocess/Dusk.json",
              R"({"vignette": {"intensity": 0.8, "smoothness": 0.5, "color": [0, 0, 0, 1]}, "tint": [1, 0.5, 0.5, 1]})");
    // Loaded by name from the folder, so the JSON must be written first.
    camera->postProcessProfile = engine::PostProcessProfile::Load(dir.Path(), "Dusk");
    SurfacePtr graded = Capture();
    Keep("post-processing");
    ASSERT_TRUE(plain && graded);

    const Rgb centre = PixelAt(*graded, 640, 360), crate = PixelAt(*plain, 640, 360);
    EXPECT_NEAR(centre.r, crate.r, 3) << "the tint keeps red";
    EXPECT_NEAR(centre.g, crate.g / 2, 3) << "and halves green";
    EXPECT_NEAR(centre.b, crate.b / 2, 3);
    // Red is compared because the tint multiplies it by 1: a drop in this bottom left corner can
    // come only from the vignette.
    const Rgb corner = PixelAt(*graded, 2, 717), corner0 = PixelAt(*plain, 2, 717);
    EXPECT_LT(corner.r, corner0.r * 0.4) << "the vignette darkens the corners";

    camera->postProcessProfile = nullptr;  // swapped out again
    SurfacePtr back = Capture();
    EXPECT_TRUE(Near(PixelAt(*back, 2, 717), corner0, 2));
}

TEST_F(DisplayScene, SavesTheWindowAsAPng) {
    Capture();
    const auto file = dir.Path() / "shot.png";
    ASSERT_TRUE(platform->SaveScreenshot(file.string()));
    SurfacePtr png(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    // A loaded PNG's pixel layout depends on the file, so it is converted to a known 32-bit one
    // before a pixel is read.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_TRUE(Near(PixelAt(*argb, 640, 360), kCrate, 2));

    // A missing folder must be reported as false.
    EXPECT_FALSE(platform->SaveScreenshot((dir.Path() / "no-such-folder" / "shot.png").string()));
}

}  // namespace
