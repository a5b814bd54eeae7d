// SPDX-License-Identifier: MIT
// The level's buttons in the top corners, in a real window: whatever a level draws behind
// them (level 18's rain cloud, and the blocks that fall through it), each button's disc shows
// the very pixels it shows over the plain sky of level 2.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DisplayScene.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/setup/EngineSetup.h"
#include "support/TempDir.h"

namespace {

using displaytest::PixelAt;
using displaytest::Rgb;
using displaytest::SurfacePtr;

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";
// The buttons whose look never changes (the hint's fades in once a video is ready).
const char* const kButtons[] = {"PauseButton", "RestartButton", "MenuButton"};

struct Disc {
    float x = 0, y = 0, r = 0;  // screen pixels, top-left origin
};

class HudButtons : public ::testing::Test {
protected:
    void SetUp() override {
        app::Options o;
        o.dataDir = kContent.string();
        o.userDir = user.Path().string();
        e = app::CreateEngine(o);
        platform = std::make_unique<engine::SdlPlatform>();
        if (!platform->Open({})) GTEST_SKIP() << "no display can be opened here";
        platform->Attach(*e);
        engine::InstallRunSystems(*e, std::make_unique<engine::HeadlessMixer>());
    }
    void TearDown() override {
        if (platform) platform->Detach();
        platform.reset();
        e.reset();
    }
    // One frame of the game at 30 a second, drawn and read back before it is shown.
    SurfacePtr Frame() {
        auto* r = platform->Renderer();
        e->RemoveSystem(r);
        e->RunFrame(1.0f / 30);
        e->AddSystem(r);
        r->Draw(*e);
        SurfacePtr shot = engine::Screenshot::Read(platform->Window().Renderer());
        r->Present();
        return shot;
    }
    // Each button's round face with its rim, as its picture draws it: 160 x 160, the circle
    // at (80, 76) with the rim's edge at 74.
    std::vector<Disc> Discs(float radius = 71) {
        const engine::Vec2 size = platform->Device().ScreenSize();
        std::vector<Disc> discs;
        for (const char* name : kButtons)
            for (const engine::UIElement& el : engine::CollectUIElements(e->AllRootObjects(), size))
                if (el.object->name == name)
                    discs.push_back(
                        {el.rect.x + el.rect.w / 2, el.rect.y + el.rect.h * 76 / 160, el.rect.w * radius / 160});
        return discs;
    }
    // The pixels of `shot` within [inner, outer) of each disc that differ from `reference`.
    static int Differing(const SDL_Surface& shot, const SDL_Surface& reference, const std::vector<Disc>& discs,
                         float innerShare = 0) {
        int n = 0;
        for (const Disc& d : discs)
            for (int y = int(d.y - d.r); y <= int(d.y + d.r); ++y)
                for (int x = int(d.x - d.r); x <= int(d.x + d.r); ++x) {
                    const float dist = std::hypot(float(x) + 0.5f - d.x, float(y) + 0.5f - d.y);
                    if (dist > d.r || dist < d.r * innerShare) continue;
                    const Rgb p = PixelAt(shot, x, y), q = PixelAt(reference, x, y);
                    n += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2;
                }
        return n;
    }

    testsupport::TempDir user;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::SdlPlatform> platform;
};

TEST_F(HudButtons, ShowTheSameOverAnyLevel) {
    e->LoadSceneNow("2");
    SurfacePtr reference;
    for (int i = 0; i < 10; ++i) reference = Frame();
    ASSERT_TRUE(reference);
    const std::vector<Disc> faces = Discs();
    ASSERT_EQ(faces.size(), std::size(kButtons));

    e->LoadSceneNow("18");
    ASSERT_EQ(Discs().size(), faces.size());
    // A ring just outside the restart button, where the level shows: it must differ from the sky at
    // some frame, or the rain never came behind the buttons and the test proves nothing.
    const std::vector<Disc> around = {Discs(86)[1]};  // the restart button, under the cloud
    int behind = 0;
    for (int frame = 0; frame < 180; ++frame) {
        SurfacePtr shot = Frame();
        ASSERT_TRUE(shot);
        ASSERT_EQ(Differing(*shot, *reference, faces), 0) << "a button's face differs at frame " << frame;
        behind += Differing(*shot, *reference, around, 80.0f / 86);
    }
    EXPECT_GT(behind, 0) << "nothing of level 18 came behind the buttons";
}

}  // namespace
