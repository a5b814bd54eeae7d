// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "game/flow/PlayerControls.h"
#include "game/hazards/Parallax.h"
#include "support/GameFixture.h"
#include "support/SceneError.h"

using game::Border;
using game::Parallax;
using game::PlayerControls;

namespace {

// A scene of two layers with a range of 10 (one plain, one inverse) under a Parallax, and a
// Border on each side. `layerSettings` is added to both layers; `camera` is an optional root.
class ParallaxTest : public testsupport::GameTest {
protected:
    void Load(int width, int height, const std::string& layerSettings = R"("speed": 1)",
              const std::string& camera = "") {
        engine::GraphicsDevice::Of(*engine).SetResolution(width, height, false);
        WriteScene("P", R"({"objects": [)" + camera + R"(
          {"name": "Background", "components": [{"type": "Parallax", "parObjects": [
              {"objTransform": "#a", "minX": -5, "maxX": 5, )" + layerSettings + R"(},
              {"objTransform": "#b", "minX": -5, "maxX": 5, "inverse": true, )" + layerSettings + R"(}]}],
           "children": [{"name": "A", "id": "a", "position": [1, 2]}, {"name": "B", "id": "b", "position": [-1, 3]}]},
          {"name": "Left", "position": [0, -3.5], "components": [{"type": "Border", "mult": -6.375}]},
          {"name": "Right", "position": [0, -3.5, 2], "components": [{"type": "Border"}]}]})");
        engine->LoadSceneNow("P");
        parallax = Find("Background").GetComponent<Parallax>();
    }
    engine::SceneObject& Find(const std::string& name) {
        for (auto& root : engine->AllRootObjects())
            if (root->name == name) return *root;
        throw std::runtime_error("no " + name);
    }
    // A character that stands where the test puts it: its own steps are switched off.
    engine::SceneObject& AddPlayer(float x) {
        auto obj = engine->CreateObject("Player");
        obj->transform.SetPosition({x, 0, 0});
        obj->AddComponent<PlayerControls>()->enabled = false;
        return *obj;
    }
    float X(const char* layer) { return Find("Background").Children()[layer[0] == 'a' ? 0 : 1]->transform.Position().x; }
    float TargetX(int i) { return parallax->parObjects[static_cast<size_t>(i)].newPos.x; }

    engine::Ref<Parallax> parallax;
};

}  // namespace

TEST_F(ParallaxTest, TheViewsHalfWidthFollowsTheWindowShape) {
    const std::string camera = R"({"name": "Cam", "components": [{"type": "Camera", "minHalfWidth": 8.5}]},)";
    struct Case {
        const char* what;
        int w, h;
        std::string camera;
        float halfWidth;
    };
    const Case cases[] = {
        {"16:9", 1920, 1080, "", 11.3333f},
        {"4:3", 1024, 768, "", 8.5f},
        {"21:9", 2560, 1080, camera, 15.1111f},
        {"16:9 with a camera of a minimum width it exceeds", 1280, 720, camera, 11.3333f},
        {"square, no camera: the plain aspect ratio", 700, 700, "", 6.375f},
        {"square, a camera showing at least 8.5 units: its edge", 700, 700, camera, 8.5f},
        {"upright phone, the same", 640, 1440, camera, 8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.w, c.h, R"("speed": 1)", c.camera);
        EXPECT_NEAR(parallax->borderX, c.halfWidth, 1e-3);
        Frames(1);
        const engine::Vec3 right = Find("Right").transform.Position();
        EXPECT_NEAR(right.x, c.halfWidth, 1e-3);
        EXPECT_EQ(right.y, -3.5f) << "only x follows the view";
        EXPECT_EQ(right.z, 0) << "z is set to 0";
        EXPECT_NEAR(Find("Left").transform.Position().x, -c.halfWidth, 1e-3) << "a negative mult: the left edge";
    }
}

// A window resized mid-level (square to 16:9, then to 4:3): the edges stand at the new view's
// edges in the very frame the window reports the size, not where the old edges were.
TEST_F(ParallaxTest, TheEdgesFollowAResizeWithinOneFrame) {
    engine::GraphicsDevice& device = engine::GraphicsDevice::Of(*engine);
    device.SetWindowSize(700, 700, 60);
    Load(700, 700, R"("speed": 1)", R"({"name": "Cam", "components": [{"type": "Camera", "minHalfWidth": 8.5}]},)");
    Frames(1);
    ASSERT_NEAR(Find("Right").transform.Position().x, 8.5f, 1e-3);
    struct Size {
        int w, h;
        float halfWidth;
    };
    for (const Size& size : {Size{1280, 720, 11.3333f}, Size{800, 600, 8.5f}, Size{2560, 1080, 15.1111f}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        device.SetWindowSize(size.w, size.h, 60);
        Frames(1);
        EXPECT_NEAR(Find("Right").transform.Position().x, size.halfWidth, 1e-3);
        EXPECT_NEAR(Find("Left").transform.Position().x, -size.halfWidth, 1e-3);
        EXPECT_NEAR(parallax->borderX, size.halfWidth, 1e-3) << "the walk's share of the view too";
    }
}

TEST_F(ParallaxTest, LayersTravelTheirRangeAgainstTheWalkAcrossOneViewWidth) {
    Load(1920, 1080);  // borderX 11.333: a step of 2.2667 is a tenth of the view's width
    Frames(1);
    EXPECT_EQ(TargetX(0), 1) << "no player: the targets stay where the layers started";
    EXPECT_EQ(TargetX(1), -1);

    // lastPlayerX starts at 0: the first frame with a player shifts as if it had walked there.
    engine::SceneObject& player = AddPlayer(2.26667f);
    Frames(1);
    EXPECT_NEAR(TargetX(0), 1 - 1.0f, 1e-4) << "d = -0.1 of a range of 10";
    EXPECT_NEAR(TargetX(1), -1 + 1.0f, 1e-4) << "inverse: the other way";
    EXPECT_NEAR(parallax->lastPlayerX, 2.26667f, 1e-6);

    // Steps under 0.02 add up until together they reach it.
    player.transform.SetPosition({2.26667f + 0.015f, 0, 0});
    Frames(1);
    EXPECT_NEAR(TargetX(0), 0, 1e-4) << "0.015: no shift";
    EXPECT_NEAR(parallax->lastPlayerX, 2.26667f, 1e-6) << "and lastPlayerX kept";
    player.transform.SetPosition({2.26667f + 0.03f, 0, 0});
    Frames(1);
    EXPECT_NEAR(TargetX(0), -10 * 0.03f / (2 * 11.3333f), 1e-4) << "0.03 since the last shift";

    // Walking back left moves the layers right again.
    player.transform.SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(TargetX(0), 1, 1e-4);
    EXPECT_NEAR(TargetX(1), -1, 1e-4);
}

TEST_F(ParallaxTest, WithoutTheCharacterLayersOnlyFinishTheirMove) {
    Load(1920, 1080);
    engine::SceneObject& player = AddPlayer(-4.5333f);  // d = +0.2: the targets move by 2
    Frames(1);
    const float target = TargetX(0);
    ASSERT_NEAR(target, 3, 1e-4);
    const float before = X("a");
    engine->DestroyImmediate(player);
    ASSERT_FALSE(PlayerControls::player());
    Seconds(10);
    EXPECT_EQ(TargetX(0), target) << "no new shift once the character is gone";
    EXPECT_GT(X("a"), before);
    EXPECT_NEAR(X("a"), target, 1e-3) << "the layer has closed on its target";
}

TEST_F(ParallaxTest, SpeedIsTheShareOfTheWayCoveredPerSecond) {
    struct Case {
        const char* speed;
        float expectedX;  // of layer a after one frame of 1/30 s, its target 2 units right
    };
    const Case cases[] = {
        {"0", 1},                      // never moves
        {"3", 1 + 2 * 3.0f / 30},      // a tenth of the way
        {"30", 3},                     // speed x dt of 1: onto the target
        {"300", 3},                    // more than 1 is limited to 1, never past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        NewGame();
        Load(1920, 1080, std::string(R"("speed": )") + c.speed);
        AddPlayer(-4.5333f);
        Frames(1);
        ASSERT_NEAR(TargetX(0), 3, 1e-4);
        EXPECT_NEAR(X("a"), c.expectedX, 1e-4);
        engine->DestroyImmediate(Find("Player"));
    }
}

TEST_F(ParallaxTest, AWanderingLayerDrawsANewTargetEachTimeItArrives) {
    Load(1920, 1080, R"("speed": 30, "randomMove": true)");
    // Each frame the layer stands on its target (speed x dt = 1), so each frame it draws anew:
    // within a fifth of its range of 10 either way, a walk without bounds.
    float last = TargetX(0);
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float now = TargetX(0);
        EXPECT_LE(std::fabs(now - last), 2.0f + 1e-4f);
        moved = moved || std::fabs(now - last) > 1e-3f;
        EXPECT_NEAR(X("a"), now, 1e-4) << "it goes straight onto the new target";
        last = now;
    }
    EXPECT_TRUE(moved);

    // A layer still on its way does not draw.
    Load(1920, 1080, R"("speed": 0, "randomMove": true)");
    AddPlayer(-4.5333f);
    Frames(5);
    EXPECT_NEAR(TargetX(0), 3, 1e-4) << "only the walk's shift, no wander while 2 units away";
}

TEST_F(ParallaxTest, ALayerMustNameItsObject) {
    struct Case {
        const char* layer;
        const char* message;
    };
    const Case cases[] = {
        {R"({"minX": -1, "maxX": 1})", "objects/B (Parallax).parObjects[0]: a layer needs \"objTransform\", the object it moves"},
        {R"({"objTransform": "#a", "speeed": 1})", "objects/B (Parallax).parObjects[0]: unknown key \"speeed\" in a layer"},
        {R"({"objTransform": "#a", "minX": "far"})", "objects/B (Parallax).parObjects[0]: expected a number, got \"far\""},
    };
    for (const Case& c : cases) {
        const std::string what = testsupport::SceneError(
            *engine, std::string(R"({"objects": [{"name": "B", "components": [{"type": "Parallax", "parObjects": [)") +
                         c.layer + R"(]}], "children": [{"name": "A", "id": "a"}]}]})");
        EXPECT_NE(what.find(c.message), std::string::npos) << c.layer << ": " << what;
    }
}
