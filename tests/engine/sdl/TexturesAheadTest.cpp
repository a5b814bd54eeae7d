// SPDX-License-Identifier: MIT
// Pictures made ahead of their first use (the next scene's): rasterised on worker threads,
// made into textures on the renderer's thread, and then found where they are drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlTextureCache.h"
#include "support/TempDir.h"

namespace {

using engine::SdlTextureCache;
using namespace std::chrono_literals;

engine::SpriteRef Svg(const std::string& path, const std::string& fill) {
    auto s = std::make_shared<engine::Sprite>();
    s->path = path;
    s->widthPx = s->heightPx = 128;
    s->svgText = std::make_shared<const std::string>(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><circle cx="64" cy="64" r="60" fill=")" +
        fill + R"("/></svg>)");
    return s;
}

// A software renderer drawing into a surface of its own: no window, no display.
class TexturesAhead : public ::testing::Test {
protected:
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface);
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer);
        cache = std::make_unique<SdlTextureCache>(renderer.get(), dir.Path());
    }
    // FinishAhead once a "frame" until it says every picture was made.
    int FramesUntilMade() {
        for (int frame = 1; frame <= 2000; ++frame) {
            if (cache->FinishAhead(100ms)) return frame;
            std::this_thread::sleep_for(1ms);
        }
        return -1;
    }

    testsupport::TempDir dir;
    engine::SdlHandle<SDL_Surface> surface;
    engine::SdlHandle<SDL_Renderer> renderer;
    std::unique_ptr<SdlTextureCache> cache;
    engine::SpriteRef red = Svg("sprites/red.svg", "#ff0000"), blue = Svg("sprites/blue.svg", "#0000ff");
};

TEST_F(TexturesAhead, PicturesMadeAheadAreFoundWhereTheyAreDrawnWithoutRasterisingAgain) {
    // Asked twice over, as two frames of a held switch may: each size is made once.
    const std::vector<SdlTextureCache::Request> wanted{{red.get(), 56, 56}, {red.get(), 57, 56}, {blue.get(), 90, 90}};
    cache->MakeAhead(wanted);
    cache->MakeAhead(wanted);
    EXPECT_GT(FramesUntilMade(), 1);  // the call that makes the last ones does not say ready
    EXPECT_EQ(cache->Rasterisations(), 3u);
    EXPECT_EQ(cache->Count(), 3u);
    for (const auto& q : wanted) {
        const SdlTextureCache::Texture* t = cache->Find(*q.sprite, q.width, q.height);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->pieces.empty());
    }
    EXPECT_EQ(cache->Rasterisations(), 3u);
    // What is made already is not made again ahead.
    cache->MakeAhead(wanted);
    EXPECT_TRUE(cache->FinishAhead(100ms));
    EXPECT_EQ(cache->Rasterisations(), 3u);
}

TEST_F(TexturesAhead, ACacheCanGoWhilePicturesAreStillBeingMadeAhead) {
    // A scene switched away from, or a window closed, before its pictures are done: the
    // workers keep the text they were given while they need it, and let it go with the cache.
    std::vector<SdlTextureCache::Request> many;
    for (int size = 200; size < 260; size += 4) many.push_back({blue.get(), size, size});
    cache->MakeAhead(many);
    const std::weak_ptr<const std::string> text = blue->svgText;
    blue.reset();  // the sprite goes first, as the old scene's content may
    EXPECT_FALSE(text.expired());
    cache.reset();
    EXPECT_TRUE(text.expired());
}

TEST_F(TexturesAhead, ABrokenPictureMadeAheadIsSaidOnceAndCountsAsMade) {
    auto broken = std::make_shared<engine::Sprite>();
    broken->path = "sprites/broken.svg";
    broken->svgText = std::make_shared<const std::string>("not an svg");
    cache->MakeAhead({{broken.get(), 40, 40}, {red.get(), 40, 40}});
    EXPECT_GT(FramesUntilMade(), 0);
    EXPECT_EQ(cache->Find(*broken, 40, 40), nullptr);
    EXPECT_NE(cache->Find(*red, 40, 40), nullptr);
}

}  // namespace
