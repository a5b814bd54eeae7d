// SPDX-License-Identifier: MIT
// A level switch in a window: the next scene's pictures are made before its first frame,
// so the frame of the switch draws them without rasterising any, and shows them all.
#include <chrono>
#include <thread>

#include "DisplayScene.h"
#include "engine/content/Registry.h"
#include "engine/ui/RegisterUI.h"

namespace {

using namespace displaytest;

class SceneSwitchPictures : public DisplayScene {
protected:
    void SetUp() override {
        DisplayScene::SetUp();
        if (IsSkipped()) return;
        engine::RegisterUI(engine::Registry::Of(*e));
        dir.Write("sprites/far.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#f00"/></svg>)");
        dir.Write("sprites/below.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#840"/></svg>)");
        dir.Write("sprites/hidden.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect width="128" height="128" fill="#0f0"/></svg>)");
        dir.Write("sprites/badge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect width="200" height="100" fill="#00f"/></svg>)");
        // 720 / 12.75 = 56.47 px a unit: the crates' sizes depend on where their edges fall.
        dir.Write("scenes/Next.json", R"({"objects": [
            {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "crate", "id": "crate", "position": [0.37, 0.21],
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/crate.svg"}]},
            {"name": "big crate", "position": [-3.1, 2.6], "scale": [1.3, 1.3],
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/crate.svg"}]},
            {"name": "far away", "position": [400, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/far.svg"}]},
            {"name": "upside down", "position": [-6, -3], "rotation": 180, "scale": [1.65, 1.65],
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/crate.svg"}]},
            {"name": "just below", "position": [0, -8.6], "scale": [4, 4],
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/below.svg"}]},
            {"name": "hidden", "active": false,
             "components": [{"type": "SpriteRenderer", "sprite": "sprites/hidden.svg"}]},
            {"name": "UI", "components": [{"type": "Canvas"}], "children": [
                {"name": "badge", "components": [
                    {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                     "sizeDelta": [301, 117.3], "anchoredPosition": [-20, -20]},
                    {"type": "Image", "sprite": "sprites/badge.svg", "preserveAspect": true}]}]}
        ]})");
    }
    // Frames until the requested scene is in; the frame of the switch is the last one run.
    bool StepUntilSwitched(const std::string& scene, std::uint64_t& madeBeforeTheSwitch) {
        for (int i = 0; i < 500; ++i) {
            madeBeforeTheSwitch = platform->Renderer()->Textures().Rasterisations();
            platform->Step(*e, 1.0f / 30);
            if (e->ActiveSceneName() == scene) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::uint64_t Made() { return platform->Renderer()->Textures().Rasterisations(); }
};

TEST_F(SceneSwitchPictures, TheFirstFrameOfTheNextSceneDrawsPicturesMadeBeforeIt) {
    Capture();
    e->LoadSceneAsync("Next");
    std::uint64_t before = 0;
    ASSERT_TRUE(StepUntilSwitched("Next", before));
    EXPECT_EQ(Made(), before) << "the frame of the switch rasterised pictures";
    EXPECT_EQ(platform->Renderer()->LastFrame().sprites, 3);
    EXPECT_EQ(platform->Renderer()->LastFrame().images, 1);
    // Every picture is there in that frame: the crate, and the badge in the top right corner.
    platform->Renderer()->Draw(*e);
    SurfacePtr shot = engine::Screenshot::Read(platform->Window().Renderer());
    platform->Renderer()->Present();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(PixelAt(*shot, int(640 + 0.37f * 720 / 12.75f), int(360 - 0.21f * 720 / 12.75f)), kCrate, 3));
    EXPECT_TRUE(Near(PixelAt(*shot, 1220, 40), Rgb{0, 0, 255}, 3));

    // The crate drifts sideways across pixels: its picture stays the same size, nothing is
    // made anew.
    engine::Ref<engine::SceneObject> crate;
    for (auto& root : e->ActiveScene()->RootObjects())
        if (root->name == "crate") crate = engine::Ref<engine::SceneObject>(root);
    ASSERT_TRUE(crate);
    const std::uint64_t made = Made();
    for (int i = 1; i <= 8; ++i) {
        crate->transform.SetPosition({0.37f + i * 0.03f, 0.21f, 0});
        platform->Step(*e, 1.0f / 30);
    }
    EXPECT_EQ(Made(), made);
}

TEST_F(SceneSwitchPictures, OnlyWhatTheSceneShowsAtItsStartIsMadeAhead) {
    Capture();
    const std::uint64_t before = Made();
    e->LoadSceneAsync("Next");
    std::uint64_t ignored = 0;
    ASSERT_TRUE(StepUntilSwitched("Next", ignored));
    // The three crates (one upside down) and the badge, each once at the size it is drawn at
    // (the same wherever it drifts): never the far sprite, the hidden one, or the one just
    // below the screen.
    EXPECT_EQ(Made() - before, 3u + 1u);
}

}  // namespace
