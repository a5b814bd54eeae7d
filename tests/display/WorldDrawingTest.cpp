// SPDX-License-Identifier: MIT
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DisplayScene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/sdl/internal/WholePixels.h"

namespace {

using namespace displaytest;
using engine::Color;
using engine::Vec3;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class WorldDrawing : public DisplayScene {
protected:
    void SetUp() override {
        DisplayScene::SetUp();
        if (IsSkipped()) return;
        dir.Write("sprites/white.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#fff"/></svg>)");
        dir.Write("sprites/corner.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#fff"/></svg>)");
        dir.Write("sprites/corner.json", R"({"pivot": [0, 0]})");
    }
    engine::Ref<engine::SpriteRenderer> Square(const char* sprite, Vec3 at, Color c, int order = 0) {
        auto o = e->CreateObject(sprite);
        o->transform.SetPosition(at);
        auto r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get(sprite);
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    // The window pixel of a world point (the camera sits at the origin; 720 / 12.75 px a unit).
    static Rgb At(const SDL_Surface& s, float wx, float wy) {
        const float ppu = 720 / 12.75f;
        return PixelAt(s, int(640 + wx * ppu), int(360 - wy * ppu));
    }
};

TEST_F(WorldDrawing, SortingOrderThenNearerZDecidesWhatIsOnTop) {
    Square("sprites/white.svg", {-4, 0, 0}, {1, 0, 0, 1}, 1);  // created first, but the higher order
    Square("sprites/white.svg", {-4, 0, 0}, {0, 1, 0, 1}, 0);
    Square("sprites/white.svg", {4, 0, 1}, {0, 0, 1, 1});      // farther away
    Square("sprites/white.svg", {4, 0, 0}, {0, 1, 0, 1});
    auto off = Square("sprites/white.svg", {4, 0, -5}, {1, 0, 0, 1}, 9);
    off->enabled = false;
    auto clear = Square("sprites/white.svg", {-4, 0, -5}, {0, 0, 1, 0}, 9);  // alpha 0

    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    Keep("sorting");
    EXPECT_TRUE(Near(At(*shot, -4, 0), kRed, 2)) << "higher sortingOrder on top";
    EXPECT_TRUE(Near(At(*shot, 4, 0), kGreen, 2)) << "same order: the nearer (lower z) on top";

    off->enabled = true;
    clear->color.a = 1;
    shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 4, 0), kRed, 2)) << "enabled again, it shows";
    EXPECT_TRUE(Near(At(*shot, -4, 0), kBlue, 2));
}

// The same scene on the render driver the test is given.
class OnEachRenderer : public OnTheGivenRenderer<WorldDrawing> {};

// A frame that shows exactly what the last one showed is not drawn again, and the window
// still shows the picture; any change (here a colour) draws anew. The software renderer
// keeps the picture in the window's own pixels, the others in a texture: both are checked.
using UnchangedFrames = OnEachRenderer;

TEST_P(UnchangedFrames, AreShownAgainNotDrawnAgain) {
    auto square = Square("sprites/white.svg", {-4, 0, 0}, {1, 0, 0, 1});
    SurfacePtr shot = Capture();
    const auto drawn = platform->Renderer()->DrawnFrames();
    shot = Capture(3);
    EXPECT_EQ(platform->Renderer()->DrawnFrames(), drawn);
    EXPECT_TRUE(Near(At(*shot, -4, 0), kRed, 2)) << "the kept picture is shown";
    EXPECT_TRUE(Near(At(*shot, 0, 0), kCrate, 8));
    square->color = {0, 0, 1, 1};
    shot = Capture(0);
    EXPECT_EQ(platform->Renderer()->DrawnFrames(), drawn + 1);
    EXPECT_TRUE(Near(At(*shot, -4, 0), kBlue, 2));
    // An upright sprite lands on whole pixels: a move of a small part of a pixel (a slowly
    // drifting cloud) draws nothing new, a move across pixels does.
    square->Object().transform.SetPosition({-4.001f, 0, 0});
    Capture(0);
    EXPECT_EQ(platform->Renderer()->DrawnFrames(), drawn + 1) << "a sub-pixel move drew anew";
    square->Object().transform.SetPosition({-3, 0, 0});
    Capture(0);
    EXPECT_EQ(platform->Renderer()->DrawnFrames(), drawn + 2);
}

INSTANTIATE_TEST_SUITE_P(Renderers, UnchangedFrames, ::testing::Values("software", "opengl"));

// A large picture: its clear part shows what is behind, its opaque part covers it, also when
// mirrored. The software renderer draws it piece by piece (its clear part not at all, its
// opaque part without blending); a GL driver draws it whole, one draw instead of one per
// piece, since it holds memory for every draw of a frame.
using LargePictures = OnEachRenderer;

TEST_P(LargePictures, DrawTheirOpaqueAndClearPartsRight) {
    // 8 x 4 units, about 450 x 225 px: the left half green, the right half clear.
    dir.Write("sprites/half.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="512"><rect width="512" height="512" fill="#00ff00"/></svg>)");
    auto half = Square("sprites/half.svg", {0, 3, -1}, {1, 1, 1, 1}, 5);
    SurfacePtr shot = Capture();
    const float ppu = 720 / 12.75f;
    const auto* t = platform->Renderer()->Textures().Find(*half->sprite, engine::SteadyLength(8 * ppu),
                                                          engine::SteadyLength(4 * ppu));
    ASSERT_TRUE(t);
    if (GetParam() == "software")
        EXPECT_GE(t->pieces.size(), 2u) << "the green half and nothing of the clear one";
    else
        EXPECT_TRUE(t->pieces.empty()) << "drawn whole";
    EXPECT_TRUE(Near(At(*shot, -2, 3), kGreen, 2));
    EXPECT_TRUE(Near(At(*shot, 2, 3), kSky, 2)) << "the clear half lets the sky through";
    half->flipX = true;
    shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 2, 3), kGreen, 2)) << "mirrored, the green half is on the right";
    EXPECT_TRUE(Near(At(*shot, -2, 3), kSky, 2));
    half->color.a = 0.5f;
    shot = Capture();
    const Rgb mixed = At(*shot, 2, 3);
    EXPECT_TRUE(Near(mixed, {(0 + kSky.r) / 2, (255 + kSky.g) / 2, (0 + kSky.b) / 2}, 3))
        << "half see-through: blended, not copied";
}

INSTANTIATE_TEST_SUITE_P(Renderers, LargePictures, ::testing::Values("software", "opengl"));

// Tiles side by side meet exactly, wherever the camera stands: a block of see-through tiles
// (water) is one even tint with no line where two overlap, and a row of opaque ones leaves no
// gap for the sky to show through. The camera is moved by fractions of a pixel's worth.
using TilesSideBySide = OnEachRenderer;

TEST_P(TilesSideBySide, MeetWithoutALineOrAGap) {
    std::vector<engine::Ref<engine::SpriteRenderer>> tiles;
    for (int x = -7; x <= -3; ++x) {
        for (int y = 1; y <= 4; ++y)
            tiles.push_back(Square("sprites/white.svg", {float(x), float(y), 0}, {0, 0, 1, 0.4f}));
        tiles.push_back(Square("sprites/white.svg", {float(x), -2, 0}, {1, 0, 0, 1}));
    }
    const float ppu = 720 / 12.75f;
    for (int step = 0; step < 12; ++step) {
        const float shift = float(step) * 0.0917f;  // world units: 0 to about 1, in uneven steps
        SCOPED_TRACE("camera at " + std::to_string(shift));
        camera->Object().transform.SetPosition({shift, shift / 2, -10});
        SurfacePtr shot = Capture(1);
        ASSERT_TRUE(shot);
        // Inside the blocks' true edges, a pixel in from each.
        const auto column = [&](float wx) { return int(std::ceil(640 + (wx - shift) * ppu)); };
        const auto row = [&](float wy) { return int(std::ceil(360 - (wy - shift / 2) * ppu)); };
        const Rgb tint = PixelAt(*shot, column(-5), row(2.5f));
        int lines = 0, gaps = 0;
        for (int px = column(-7.5f) + 1; px < column(-2.5f) - 1; ++px) {
            for (int py = row(4.5f) + 1; py < row(0.5f) - 1; ++py) lines += !Near(PixelAt(*shot, px, py), tint, 1);
            gaps += !Near(PixelAt(*shot, px, row(-2)), kRed, 1);
        }
        EXPECT_EQ(lines, 0) << "pixels of the see-through block off its tint " << tint.r << "," << tint.g << ","
                            << tint.b;
        EXPECT_EQ(gaps, 0) << "pixels of the opaque row not red";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, TilesSideBySide, ::testing::Values("software", "opengl"));

// A distance-faded tile near the character carries alphas above 1, and infinity when the
// character stands on it: both must draw fully opaque, the stored value untouched.
TEST_F(WorldDrawing, AlphaAboveOneAndInfiniteDrawOpaque) {
    const float inf = std::numeric_limits<float>::infinity();
    const float alphas[] = {1, 2.5f, 1e30f, inf};
    std::vector<engine::Ref<engine::SpriteRenderer>> tops;
    for (int i = 0; i < 4; ++i) {
        const float x = -6.0f + 4 * i;
        Square("sprites/white.svg", {x, 0, 1}, {0, 1, 0, 1});  // behind, green
        tops.push_back(Square("sprites/white.svg", {x, 0, 0}, {1, 0, 0, alphas[i]}));
    }
    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    Keep("alpha_above_one");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(At(*shot, -6.0f + 4 * i, 0), kRed, 2)) << "alpha " << alphas[i];
        EXPECT_EQ(tops[size_t(i)]->color.a, alphas[i]) << "drawing changed the stored alpha";
    }
}

TEST_F(WorldDrawing, SpritesSitOnTheirPivotAndTurnAboutIt) {
    auto corner = Square("sprites/corner.svg", {3, 0, 0}, {1, 0, 0, 1});  // pivot at its bottom left
    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(At(*shot, 3.5f, 0.5f), kRed, 2)) << "up and to the right of the pivot";
    EXPECT_TRUE(Near(At(*shot, 2.5f, 0.5f), kSky, 2));
    EXPECT_TRUE(Near(At(*shot, 3.5f, -0.5f), kSky, 2));

    corner->Object().transform.SetRotation(90);  // a quarter turn anticlockwise about the pivot
    shot = Capture();
    Keep("rotated");
    EXPECT_TRUE(Near(At(*shot, 2.5f, 0.5f), kRed, 2)) << "now up and to the left";
    EXPECT_TRUE(Near(At(*shot, 3.5f, 0.5f), kSky, 2));
}

TEST_F(WorldDrawing, ParticlesShowWhileTheEffectRunsAndGoWhenItStops) {
    auto o = e->CreateObject("sparks");
    o->transform.SetPosition({-6, 3, 0});
    auto p = o->AddComponent<engine::ParticleEffect>();
    p->rate = 200;
    p->speed = 0.5f;
    p->spread = 360;
    p->startSize = p->endSize = 0.3f;
    p->startColor = p->endColor = {1, 1, 1, 1};
    p->lifetime = 0.5f;

    auto brightNear = [&](const SDL_Surface& s) {
        int n = 0;
        for (float dx = -0.5f; dx <= 0.5f; dx += 0.05f)
            for (float dy = -0.5f; dy <= 0.5f; dy += 0.05f)
                n += Near(At(s, -6 + dx, 3 + dy), {255, 255, 255}, 30) ? 1 : 0;
        return n;
    };
    SurfacePtr shot = Capture(20);
    ASSERT_TRUE(shot);
    Keep("particles");
    EXPECT_GT(brightNear(*shot), 20);
    p->Stop();
    shot = Capture(40);  // longer than a particle lives
    EXPECT_EQ(brightNear(*shot), 0);
}

}  // namespace

namespace {

// A picture of even rows (the sky's gradient) is kept as one column and drawn as its rows,
// the same all across, also reaching off the screen and upside down; one with a mark in a
// row is kept whole.
TEST_F(WorldDrawing, APictureOfEvenRowsIsKeptAsOneColumnAndDrawnRowByRow) {
    dir.Write("sprites/sky.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="2560" height="1440"><defs><linearGradient id="g" )"
              R"(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1440"><stop offset="0" stop-color="#000080"/><stop offset="1" )"
              R"svg(stop-color="#FFFF80"/></linearGradient></defs><rect width="2560" height="1440" fill="url(#g)"/></svg>)svg");
    auto sky = Square("sprites/sky.svg", {0.2f, 0.1f, 5}, {1, 1, 1, 1}, -1);
    sky->Object().transform.SetLocalScale({1.2f, 1.2f, 1});  // 24 x 13.5 units: beyond every edge
    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    const float ppu = 720 / 12.75f;
    const auto made = platform->Renderer()->Textures().Rasterisations();
    const auto* t = platform->Renderer()->Textures().Find(*sky->sprite, engine::SteadyLength(24 * ppu),
                                                          engine::SteadyLength(13.5f * ppu));
    ASSERT_TRUE(t);
    EXPECT_EQ(platform->Renderer()->Textures().Rasterisations(), made) << "not the size it is drawn at";
    EXPECT_TRUE(t->oneColumn);
    for (const int y : {2, 200, 480, 717}) {  // clear of the crate and the labels
        const Rgb left = PixelAt(*shot, 1, y);
        EXPECT_TRUE(Near(PixelAt(*shot, 640, y), left, 0)) << "row " << y;
        EXPECT_TRUE(Near(PixelAt(*shot, 1278, y), left, 0)) << "row " << y;
    }
    const Rgb top = PixelAt(*shot, 640, 2), bottom = PixelAt(*shot, 640, 717);
    EXPECT_LT(top.r + 100, bottom.r) << "dark at the top, light at the bottom";
    sky->flipY = true;
    shot = Capture();
    EXPECT_TRUE(Near(PixelAt(*shot, 900, 2), bottom, 3)) << "upside down, light at the top";
    EXPECT_TRUE(Near(PixelAt(*shot, 900, 717), top, 3));

    dir.Write("sprites/marked.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="2560" height="1440"><rect width="2560" height="1440" )"
              R"(fill="#000080"/><rect x="1800" y="600" width="200" height="200" fill="#FF0000"/></svg>)");
    sky->sprite = engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get("sprites/marked.svg");
    sky->flipY = false;
    shot = Capture();
    EXPECT_TRUE(Near(At(*shot, 0.2f - 12 + 1900 / 128.0f * 1.2f, 0.1f + 6.75f - 700 / 128.0f * 1.2f), kRed, 2));
    EXPECT_TRUE(Near(PixelAt(*shot, 900, 2), Rgb{0, 0, 0x80}, 2)) << "and its even rows with it";
    EXPECT_TRUE(Near(PixelAt(*shot, 1278, 717), Rgb{0, 0, 0x80}, 2));
}

// A large picture wholly below the screen (the deep soil under a level) is neither drawn
// nor rasterised, though its corner lies nearer the screen than its size.
TEST_F(WorldDrawing, APictureWhollyOffTheScreenIsNotRasterised) {
    Capture();
    const auto made = platform->Renderer()->Textures().Rasterisations();
    auto below = Square("sprites/white.svg", {0, -6.5f - 4.1f, 0}, {1, 0, 0, 1});
    below->Object().transform.SetLocalScale({16, 8, 1});  // 8 units tall: its top 0.1 below the edge
    Capture();
    EXPECT_EQ(platform->Renderer()->Textures().Rasterisations(), made);
    below->Object().transform.SetPosition({0, -6.5f - 3.5f, 0});  // its top half a unit up the screen
    SurfacePtr shot = Capture();
    EXPECT_EQ(platform->Renderer()->Textures().Rasterisations(), made + 1);
    EXPECT_TRUE(Near(At(*shot, 0, -6.2f), kRed, 2));
}

}  // namespace
