// SPDX-License-Identifier: MIT
#include <SDL_image.h>

#include <string>
#include <vector>

#include "DisplayScene.h"
#include "engine/sdl/internal/SdlTextureCache.h"

namespace {

using namespace displaytest;

// Pictures of different sizes and colours, so that a picture filed under another's name or
// with its red and blue crossed shows. The gradient one is the largest, so it is made first.
class TextureBatch : public DisplayScene {
protected:
    void SetUp() override {
        DisplayScene::SetUp();
        if (IsSkipped()) return;
        dir.Write("sprites/red.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#f00"/></svg>)");
        dir.Write("sprites/blue_dot.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><circle cx="64" cy="64" r="40" fill="#00f"/></svg>)");
        dir.Write("sprites/fade.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128"><defs>)"
                  R"(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#103050"/>)"
                  R"(<stop offset="1" stop-color="#f0e0a0"/></linearGradient></defs>)"
                  R"svg(<rect width="256" height="128" fill="url(#g)"/></svg>)svg");
    }
    const engine::Sprite* Sprite(const std::string& path) {
        sprites.push_back(engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get(path));
        return sprites.back().get();
    }
    SDL_Renderer* Renderer() { return platform->Window().Renderer(); }

    // The texture drawn alone at the window's top left, on black, as read back.
    SurfacePtr Shown(const engine::SdlTextureCache::Texture& t) {
        SDL_SetRenderTarget(Renderer(), nullptr);
        SDL_SetRenderDrawColor(Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(Renderer());
        engine::CopyAtOwnSize(Renderer(), t, 0, 0, 255);
        SurfacePtr s = engine::Screenshot::Read(Renderer());
        SDL_RenderPresent(Renderer());
        return s;
    }
    static bool SameArea(const SDL_Surface& a, const SDL_Surface& b, int w, int h) { return Differing(a, b, w, h, 0) == 0; }
    // Pixels of the area whose colours differ by more than `tolerance` in a channel.
    static int Differing(const SDL_Surface& a, const SDL_Surface& b, int w, int h, int tolerance) {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += Near(PixelAt(a, x, y), PixelAt(b, x, y), tolerance) ? 0 : 1;
        return n;
    }

    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
};

TEST_F(TextureBatch, MadeTogetherTheyAreThePicturesMadeOneByOne) {
    engine::SdlTextureCache batch(Renderer(), dir.Path()), single(Renderer(), dir.Path());
    const struct {
        const char* path;
        int w, h;
    } wanted[] = {{"sprites/red.svg", 40, 40}, {"sprites/blue_dot.svg", 100, 100}, {"sprites/fade.svg", 300, 150},
                  {"sprites/red.svg", 20, 20}};
    std::vector<engine::SdlTextureCache::Request> requests;
    for (const auto& q : wanted) requests.push_back({Sprite(q.path), q.w, q.h});
    requests.push_back(requests[1]);  // asked twice, made once
    batch.Prepare(requests);
    EXPECT_EQ(batch.Rasterisations(), 4u);
    EXPECT_EQ(batch.Count(), 4u);

    for (size_t i = 0; i < std::size(wanted); ++i) {
        SCOPED_TRACE(std::string(wanted[i].path) + " at " + std::to_string(wanted[i].w));
        const auto* made = batch.Find(*requests[i].sprite, wanted[i].w, wanted[i].h);
        const auto* alone = single.Find(*requests[i].sprite, wanted[i].w, wanted[i].h);
        ASSERT_TRUE(made && alone);
        EXPECT_EQ(made->width, wanted[i].w);
        EXPECT_EQ(made->height, wanted[i].h);
        EXPECT_EQ(made->pieces, alone->pieces);
        SurfacePtr a = Shown(*made), b = Shown(*alone);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(SameArea(*a, *b, wanted[i].w, wanted[i].h));
    }
    EXPECT_EQ(batch.Rasterisations(), 4u) << "Find found what Prepare made";

    // The colours themselves, not only the same mistake twice.
    SurfacePtr red = Shown(*batch.Find(*requests[0].sprite, 40, 40));
    EXPECT_TRUE(Near(PixelAt(*red, 20, 20), {255, 0, 0}, 0));
    SurfacePtr dot = Shown(*batch.Find(*requests[1].sprite, 100, 100));
    EXPECT_TRUE(Near(PixelAt(*dot, 50, 50), {0, 0, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(*dot, 2, 2), {0, 0, 0}, 0)) << "a clear corner stays clear";
}

TEST_F(TextureBatch, APictureThatWillNotLoadFailsAloneAndIsNotTriedAgain) {
    engine::SdlTextureCache cache(Renderer(), dir.Path());
    engine::Sprite gone;  // its file went after the sprite was made, and its text was never kept
    gone.path = "sprites/gone.svg";
    gone.widthPx = gone.heightPx = 64;
    const engine::Sprite* broken = &gone;
    const engine::Sprite* red = Sprite("sprites/red.svg");
    const engine::Sprite* dot = Sprite("sprites/blue_dot.svg");
    cache.Prepare({{broken, 50, 50}, {red, 30, 30}, {dot, 60, 60}});
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_TRUE(cache.Find(*red, 30, 30));
    EXPECT_TRUE(cache.Find(*dot, 60, 60));
    EXPECT_FALSE(cache.Find(*broken, 50, 50));
    const auto tried = cache.Rasterisations();
    cache.Prepare({{broken, 50, 50}, {red, 31, 31}, {dot, 61, 61}});
    EXPECT_EQ(cache.Rasterisations(), tried + 2) << "the broken one is skipped from now on";
}

// A large picture is made in bands side by side. Each band is cut from the same drawing,
// so where shapes cross from one band into the next their edges may round a step
// differently, and nowhere else: no seam, no shift, the same colours.
TEST_F(TextureBatch, ALargePictureMadeInBandsLooksTheSameAsMadeWhole) {
    dir.Write("sprites/scene.svg",
              R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="800" viewBox="0 0 500 400"><defs>)svg"
              R"svg(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="400">)svg"
              R"svg(<stop offset="0" stop-color="#8ECAE6"/><stop offset="1" stop-color="#D8F0F8"/></linearGradient></defs>)svg"
              R"svg(<rect width="500" height="400" fill="url(#g)"/>)svg"
              R"svg(<circle cx="250" cy="200" r="150" fill="#7F5A3F" stroke="#203040" stroke-width="7"/>)svg"
              R"svg(<path d="M0,310 C120,250 200,330 320,280 S460,300 500,260 V400 H0 Z" fill="#6A994E" opacity="0.8"/>)svg"
              R"svg(</svg>)svg");
    // No viewBox: made whole, and so exactly as before.
    dir.Write("sprites/plain.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"><circle cx="200" cy="200" r="190" fill="#0a0"/></svg>)");
    engine::SdlTextureCache batch(Renderer(), dir.Path()), single(Renderer(), dir.Path());
    const engine::Sprite* scene = Sprite("sprites/scene.svg");
    const engine::Sprite* plain = Sprite("sprites/plain.svg");
    batch.Prepare({{scene, 700, 560}, {plain, 600, 600}, {Sprite("sprites/red.svg"), 30, 30}});

    const auto* banded = batch.Find(*scene, 700, 560);
    const auto* whole = single.Find(*scene, 700, 560);
    ASSERT_TRUE(banded && whole);
    EXPECT_EQ(banded->width, whole->width);
    EXPECT_EQ(banded->height, whole->height);
    EXPECT_EQ(banded->pieces, whole->pieces);
    SurfacePtr a = Shown(*banded), b = Shown(*whole);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Differing(*a, *b, 700, 560, 3), 0) << "no pixel off by more than an edge's rounding";
    EXPECT_LT(Differing(*a, *b, 700, 560, 0), 700 * 560 / 200) << "and few of them at all";

    SurfacePtr c = Shown(*batch.Find(*plain, 600, 600)), d = Shown(*single.Find(*plain, 600, 600));
    EXPECT_TRUE(SameArea(*c, *d, 600, 600));
}

// A sky (full-width rectangles, a gradient straight down) is made as its left columns alone
// and kept as one: the same colours, row by row, as the whole picture has at its left edge,
// whether made alone or with others.
TEST_F(TextureBatch, ASkyMadeAsItsLeftColumnIsTheWholePicturesColumn) {
    const std::string text =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="2560" height="1440" viewBox="0 0 2560 1440">)svg"
        R"svg(<!-- over the hills --><defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" )svg"
        R"svg(x2="0" y2="1440"><stop offset="0" stop-color="#1030A0"/><stop offset="1" stop-color="#F0E0A0"/>)svg"
        R"svg(</linearGradient></defs><rect x="0" y="0" width="2560" height="1440" fill="url(#sky)"/></svg>)svg";
    dir.Write("sprites/sky.svg", text);
    const engine::Sprite* sky = Sprite("sprites/sky.svg");
    const int w = 1695, h = 953;  // as the menu draws it at 1280 x 720
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    const SurfacePtr whole(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->format->format, SDL_PIXELFORMAT_ABGR8888);
    const SurfacePtr expected(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(expected);

    engine::SdlTextureCache alone(Renderer(), dir.Path()), batch(Renderer(), dir.Path());
    batch.Prepare({{sky, w, h}, {Sprite("sprites/red.svg"), 40, 40}});
    for (auto* cache : {&alone, &batch}) {
        const auto* t = cache->Find(*sky, w, h);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->oneColumn);
        EXPECT_EQ(t->width, w);
        EXPECT_EQ(t->height, h);
        SurfacePtr shown = Shown(*t);  // the window's 720 rows of it
        ASSERT_TRUE(shown);
        int off = 0;
        for (int y = 0; y < 720; ++y)
            for (const int x : {0, 640, 1279}) off += Near(PixelAt(*shown, x, y), PixelAt(*expected, 0, y), 0) ? 0 : 1;
        EXPECT_EQ(off, 0) << "pixels unlike the whole picture's left edge";
    }
    EXPECT_LT(PixelAt(*expected, 0, 0).r + 100, PixelAt(*expected, 0, 719).r) << "a gradient, not one colour";
}

}  // namespace
