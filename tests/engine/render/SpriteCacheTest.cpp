// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/render/ImageSize.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResource.h"
#include "engine/setup/DefaultServices.h"
#include "support/TempDir.h"

namespace {

using engine::ContentError;
using SpriteCache = engine::ResourceCache<engine::Sprite>;

// The declaration and the comment before the root make the reader skip ahead to <svg>. The inner
// rect has a width and height of its own, which must not be taken for the image's size when the
// root has none.
std::string Svg(const std::string& attributes) {
    return "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes +
           "><rect width=\"10\" height=\"10\"/></svg>\n";
}

// The first 24 bytes of a PNG: signature, then the IHDR chunk's length, type, width, height.
std::string PngHeader(unsigned w, unsigned h) {
    // This literal holds no zero byte, so it can be turned into a string without a length.
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length 8 is needed: the literal starts with zero bytes, and without it the string would
    // end up empty.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first, so a width of 300 becomes 00 00 01 2C.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xFF);
    // Five more bytes bring the chunk's data to the 13 it announces: 4 + 4 + 5. Again the length
    // is given because of the zero bytes.
    return b + std::string("\x08\x06\0\0\0", 5);
}

TEST(ImageSizeTest, SvgSizeComesFromWidthHeightElseTheViewBox) {
    struct Case {
        const char* attributes;
        int w, h;
    };
    // A fractional side is rounded: 64.5 gives 65. When one side is missing, it follows from the
    // viewBox's proportions: width 128 with a 256 x 128 box gives 128 x 128 / 256 = 64. The box's
    // origin, 10,10 in one case, plays no part.
    const Case cases[] = {
        {R"(width="128" height="64")", 128, 64},
        {R"(width="128px" height="64.5px")", 128, 65},
        {R"(viewBox="0 0 256 128")", 256, 128},
        {R"(viewBox="10,10,256,128" width="128")", 128, 64},
        {R"(height="64" viewBox="0 0 256 128")", 128, 64},
        {R"(width="10cm" height="5cm" viewBox="0 0 300 150")", 300, 150},  // units we cannot resolve
        {R"(width='96' height='32')", 96, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto size = engine::SvgImageSize(Svg(c.attributes));
        // Stops before an empty result is dereferenced.
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.w);
        EXPECT_EQ(size->height, c.h);
    }
    EXPECT_FALSE(engine::SvgImageSize(Svg(R"(width="100")"))) << "one side and no viewBox";
    EXPECT_FALSE(engine::SvgImageSize("<html><svg width=\"1\" height=\"1\"/></html>")) << "svg is not the root";
    EXPECT_FALSE(engine::SvgImageSize("not xml at all"));
}

TEST(ImageSizeTest, PngSizeComesFromTheHeader) {
    auto size = engine::PngImageSize(PngHeader(300, 20));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 20);
    // 20 bytes end right after the width, so the height is missing.
    EXPECT_FALSE(engine::PngImageSize(PngHeader(300, 20).substr(0, 20))) << "cut short";
    // Padded to 36 bytes, longer than a full header, so it is the wrong signature and not the
    // length that turns it down.
    EXPECT_FALSE(engine::PngImageSize("GIF89a" + std::string(30, '\0')));
}

// Each test gets its own folder and an empty cache.
class SpriteCacheTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Declared after `dir` because members are initialised in that order, and this one needs the
    // folder's path.
    SpriteCache cache{dir.Path()};
};

TEST_F(SpriteCacheTest, ReadsSizeAndSidecarAndSharesOneSpritePerFile) {
    dir.Write("sprites/door.svg", Svg(R"(width="128" height="256")"));
    // The sidecar has the image's name with .json as its extension.
    dir.Write("sprites/door.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 64})");
    dir.Write("sprites/icon.png", PngHeader(32, 16));

    auto door = cache.Get("sprites/door.svg");
    EXPECT_EQ(door->path, "sprites/door.svg");
    EXPECT_EQ(door->widthPx, 128);
    EXPECT_EQ(door->heightPx, 256);
    EXPECT_EQ(door->pivot, (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(door->pixelsPerUnit, 64);
    // 128 / 64 = 2 and 256 / 64 = 4 units.
    EXPECT_EQ(door->SizeInUnits(), (engine::Vec2{2, 4}));

    auto icon = cache.Get("sprites/icon.png");
    EXPECT_EQ(icon->widthPx, 32);
    EXPECT_EQ(icon->pivot, (engine::Vec2{0.5f, 0.5f})) << "no sidecar: centred, 128 pixels per unit";
    EXPECT_EQ(icon->pixelsPerUnit, 128);

    // Equal here means the same shared object, not just equal values.
    EXPECT_EQ(cache.Get("sprites/door.svg"), door);
    // Three Gets of two images make two entries; the sidecar does not count as one.
    EXPECT_EQ(cache.Size(), 2u);
}

TEST_F(SpriteCacheTest, AnEditedFileIsReadAgain) {
    const auto file = dir.Write("sprites/a.svg", Svg(R"(width="128" height="128")"));
    auto before = cache.Get("sprites/a.svg");
    // Both versions have the same number of bytes, so the file's size cannot reveal the edit.
    dir.Write("sprites/a.svg", Svg(R"(width="256" height="128")"));
    // Two writes in quick succession may get the same time stamp, so the time is moved on by hand
    // to make the change visible.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    auto after = cache.Get("sprites/a.svg");
    EXPECT_EQ(before->widthPx, 128) << "a sprite already handed out keeps its values";
    EXPECT_EQ(after->widthPx, 256);
}

// One file for each fault. Where the image itself is fine and the sidecar is not, the error names
// the .json file, as for bad.svg and odd.svg.
TEST_F(SpriteCacheTest, BadSpritesFailNamingTheFile) {
    dir.Write("sprites/nosize.svg", Svg(""));
    dir.Write("sprites/fake.png", "not a png at all, just text");
    dir.Write("sprites/pic.gif", "GIF89a");
    dir.Write("sprites/huge.png", PngHeader(20000, 20000));  // decoded, 1.6 GB
    // One pixel over the limit of 4096, and only in height, so each side has to be checked.
    dir.Write("sprites/tall.png", PngHeader(16, 4097));
    dir.Write("sprites/bad.svg", Svg(R"(width="1" height="1")"));
    dir.Write("sprites/bad.json", R"({"pivot": [0.5], "pixelsPerUnit": 128})");
    dir.Write("sprites/odd.svg", Svg(R"(width="1" height="1")"));
    dir.Write("sprites/odd.json", R"({"ppu": 100})");
    // Sides beyond an int, or no number at all, used to be cast to int unchecked.
    dir.Write("sprites/vast.svg", Svg(R"(width="1e40" height="16")"));
    dir.Write("sprites/wide.svg", Svg(R"(width="3e9" height="16")"));
    dir.Write("sprites/edge.svg", Svg(R"(width="16" height="2147483647.5")"));
    // The viewBox is valid, yet it must not stand in for the bad width: the expected error reports
    // nan x 16.
    dir.Write("sprites/nan.svg", Svg(R"(width="NaN" height="16" viewBox="0 0 16 16")"));
    // The missing height follows from the viewBox: 1 x 1e-300 / 1 = 1e-300, which is more than 0
    // but below the smallest side allowed, 1.
    dir.Write("sprites/flat.svg", Svg(R"(width="1" viewBox="0 0 1 1e-300")"));
    // A folder whose name ends like a sprite's, so the extension alone does not decide.
    std::filesystem::create_directories(dir.Path() / "sprites/folder.svg");
    // The image is valid; the pipe takes the place of its sidecar, and the error names that.
    dir.Write("sprites/piped.svg", Svg(R"(width="1" height="1")"));
    ASSERT_EQ(::mkfifo((dir.Path() / "sprites/piped.json").c_str(), 0600), 0);  // read, it would never end
    testsupport::TempDir outside;
    outside.Write("secret.svg", Svg(R"(width="1" height="1")"));
    // As text, "escape/secret.svg" stays under the content folder. Only following the link shows
    // that the file is elsewhere.
    std::filesystem::create_directory_symlink(outside.Path(), dir.Path() / "escape");

    // `message` needs to be only a part of the error, so the longer texts are cut off in several
    // cases.
    struct Case {
        const char* path;
        const char* message;
    };
    // 3e9 and 2147483647.5 both exceed the largest 32-bit int, 2147483647. They are reported as
    // floating-point values, so the check against 1 to 4096 has to come before any conversion to
    // int.
    const Case cases[] = {
        {"sprites/missing.svg", "sprites/missing.svg: sprite not found"},
        {"sprites/nosize.svg", "sprites/nosize.svg: the <svg> element has no width and height or viewBox"},
        {"sprites/vast.svg", "sprites/vast.svg: the <svg> element's size is 1e+40 x 16 pixels; each side must be a number from 1 to 4096"},
        {"sprites/wide.svg", "sprites/wide.svg: the <svg> element's size is 3e+09 x 16 pixels"},
        {"sprites/edge.svg", "sprites/edge.svg: the <svg> element's size is 16 x 2.14748e+09 pixels"},
        {"sprites/nan.svg", "sprites/nan.svg: the <svg> element's size is nan x 16 pixels"},
        {"sprites/flat.svg", "sprites/flat.svg: the <svg> element's size is 1 x 1e-300 pixels"},
        {"sprites/folder.svg", "sprites/folder.svg: is a folder, not a sprite"},
        {"sprites/piped.svg", "sprites/piped.json: is not a regular file (a device, a FIFO or a socket)"},
        {"sprites/fake.png", "sprites/fake.png: not a PNG image"},
        {"sprites/huge.png", "sprites/huge.png: the PNG is 20000 x 20000 pixels; the largest side allowed is 4096"},
        {"sprites/tall.png", "sprites/tall.png: the PNG is 16 x 4097 pixels"},
        {"sprites/pic.gif", "sprites/pic.gif: expected an .svg or .png sprite"},
        {"sprites/bad.svg", "sprites/bad.json: pivot: expected [x, y]"},
        {"sprites/odd.svg", "sprites/odd.json: unknown key \"ppu\""},
        {"../outside.svg", "expected a sprite path under the content folder"},
        {"/etc/passwd", "expected a sprite path under the content folder"},
        {"escape/secret.svg", "escape/secret.svg: the sprite lies outside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            // One cache serves all the cases, so a failed load must not spoil the ones after it.
            cache.Get(c.path);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(SpriteCacheTest, ManyThreadsGetTheSameSprite) {
    dir.Write("sprites/tile.svg", Svg(R"(width="128" height="128")"));
    // Sized before the threads start, so that each writes to its own element and the vector never
    // reallocates under them.
    std::vector<engine::SpriteRef> got(8);
    std::vector<std::thread> threads;
    // `i` is captured by value because the loop changes it while the threads run.
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] { got[i] = cache.Get("sprites/tile.svg"); });
    // All threads have to finish before the results are read.
    for (auto& t : threads) t.join();
    // Threads that race for the same path must all end up with one shared sprite.
    for (const auto& s : got) EXPECT_EQ(s, got[0]);
}

// Settings in content files: a sprite path is checked while the scene is read.
TEST(SpriteSettingTest, SceneFilesNameSpritesByPath) {
    testsupport::TempDir dir;
    dir.Write("sprites/crate.svg", Svg(R"(width="128" height="128")"));
    dir.Write("scenes/Good.json", R"({"objects": [{"name": "crate", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/crate.svg", "color": "#F4A261", "sortingOrder": 3}]}]})");
    dir.Write("scenes/Missing.json", R"({"objects": [{"name": "crate", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/nothing.svg"}]}]})");
    dir.Write("scenes/Wrong.json", R"({"objects": [{"name": "crate", "components": [
        {"type": "SpriteRenderer", "sprite": 7}]}]})");
    // The engine's content folder is the temporary one, so scenes and sprites are found there by
    // relative path.
    engine::Engine e(engine::DefaultServices(dir.Path()));
    // Registration comes before loading, because the scenes name SpriteRenderer by its type.
    engine::RegisterRender(engine::Registry::Of(e));

    e.LoadSceneNow("Good");
    auto r = e.ActiveScene()->RootObjects().at(0)->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    EXPECT_EQ(r->sprite->widthPx, 128);
    EXPECT_EQ(r->sprite, engine::ContentLoader::Of(e).Cache<engine::Sprite>().Get("sprites/crate.svg"))
        << "read once, by the loader";
    EXPECT_EQ(r->sortingOrder, 3);
    // The hex pair F4 is 244, and 244 / 255 is about 0.957.
    EXPECT_NEAR(r->color.r, 0xF4 / 255.0f, 1e-6);

    // One scene names a sprite that does not exist, the other gives a number where a path belongs.
    // Both errors must name the scene file and mention the sprite.
    for (const char* scene : {"Missing", "Wrong"}) {
        SCOPED_TRACE(scene);
        try {
            e.LoadSceneNow(scene);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& err) {
            const std::string m = err.what();
            EXPECT_NE(m.find(std::string(scene) + ".json"), std::string::npos) << m;
            EXPECT_NE(m.find("sprite"), std::string::npos) << m;
        }
        // Depends on "Good" having been loaded above: a failed load must not replace the active
        // scene.
        EXPECT_EQ(e.ActiveSceneName(), "Good") << "a broken scene leaves the running one";
    }
}

}  // namespace
