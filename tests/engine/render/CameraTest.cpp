// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/setup/DefaultServices.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Checks the camera's mapping between world units and screen pixels, the size of its view for
// different window shapes, and the choice of the main camera. Most tests pass the screen size in,
// so they need no graphics device; one registers a device with the engine to cover the calls
// without a size. Nothing here runs a frame: each result must follow at once from the camera's
// fields, its position and the state of its object.
class CameraTest : public ::testing::Test {
protected:
    engine::Ref<Camera> AddCamera(const std::string& name, Vec3 at = {}) {
        auto obj = e.CreateObject(name);
        obj->transform.SetPosition(at);
        return obj->AddComponent<Camera>();
    }
    engine::Engine e{engine::DefaultServices(".")};
};

TEST_F(CameraTest, MapsWorldToScreenAndBack) {
    // The camera shows 6.375 units above and below its centre: a 720-pixel-high screen
    // has 720 / 12.75 = 56.47 pixels per unit, whatever its width.
    struct Case {
        const char* what;
        Vec2 screen;
        Vec3 cameraAt;
        Vec3 world;
        Vec2 expected;  // pixels, origin at the bottom left
    };
    // One world unit in pixels at this height. The upper-screen case uses it: a point one unit
    // right of the camera lands at 640 + 56.47 = 696.47, while the camera's own height of 12
    // cancels out.
    const float ppu720 = 720 / 12.75f;
    const Case cases[] = {
        {"centre", {1280, 720}, {}, {0, 0}, {640, 360}},
        {"top edge", {1280, 720}, {}, {0, 6.375f}, {640, 720}},
        {"bottom left corner at 16:9", {1280, 720}, {}, {-6.375f * 16 / 9, -6.375f}, {0, 0}},
        {"right edge at 4:3", {1024, 768}, {}, {8.5f, 0}, {1024, 384}},
        {"camera on the upper screen", {1280, 720}, {0, 12, -10}, {1, 12, 0}, {640 + ppu720, 360}},
        {"a lowered resolution", {896, 504}, {}, {0, 6.375f}, {448, 504}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cam = AddCamera(c.what, c.cameraAt);
        const Vec2 s = cam->WorldToScreenPoint(c.world, c.screen);
        EXPECT_NEAR(s.x, c.expected.x, 1e-3);
        EXPECT_NEAR(s.y, c.expected.y, 1e-3);
        // Feeds the computed pixel back in, so the two mappings are checked as inverses. Only x
        // and y return; z is taken from the camera, -10 in the upper-screen case although the
        // world point had 0.
        const Vec3 back = cam->ScreenToWorldPoint(s, c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_EQ(back.z, c.cameraAt.z) << "the point lies on the camera's plane";
    }
}

TEST_F(CameraTest, HalfWidthFollowsTheAspectRatio) {
    auto cam = AddCamera("cam");
    // Half height times aspect: 6.375 * 1920 / 1080 = 11.3333.
    EXPECT_NEAR(cam->HalfWidth({1920, 1080}), 11.3333f, 1e-3);
    EXPECT_NEAR(cam->HalfWidth({1024, 768}), 8.5f, 1e-4);
}

TEST_F(CameraTest, AMinimumHalfWidthMakesNarrowWindowsTaller) {
    // 8.5 units either side: exactly what 6.375 above and below show at 4:3. Wider windows
    // keep the height and show more width; narrower ones keep the width and show more height.
    struct Case {
        const char* what;
        Vec2 screen;
        float halfWidth, halfHeight;
    };
    // Where 6.375 times the aspect reaches 8.5 or more, the height stays. Below that the width is
    // held and the height grows: 640 by 1440 would show only 2.83 either side, so it keeps 8.5 and
    // shows 8.5 * 1440 / 640 = 19.125 above and below.
    const Case cases[] = {
        {"4:3", {800, 600}, 8.5f, 6.375f},
        {"16:9", {1280, 720}, 11.3333f, 6.375f},
        {"21:9", {2560, 1080}, 15.1111f, 6.375f},
        {"20:9", {2400, 1080}, 14.1667f, 6.375f},
        {"square", {700, 700}, 8.5f, 8.5f},
        {"upright, the narrowest window's width", {640, 1440}, 8.5f, 19.125f},
    };
    auto cam = AddCamera("cam", {0, 12, -10});
    cam->minHalfWidth = 8.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(cam->HalfWidth(c.screen), c.halfWidth, 1e-3);
        EXPECT_NEAR(cam->HalfHeight(c.screen), c.halfHeight, 1e-3);
        // The divisor is the base half height, not the enlarged one. The upright window therefore
        // reports 8.5 / 6.375 = 1.333, not its own 640 / 1440 = 0.444.
        EXPECT_NEAR(cam->ViewAspect(c.screen), c.halfWidth / 6.375f, 1e-4) << "the aspect the scenery sees";
        // The view's corners land on the screen's corners, the world's x = +-8 inside it.
        const Vec2 corner = cam->WorldToScreenPoint({c.halfWidth, 12 + c.halfHeight, 0}, c.screen);
        EXPECT_NEAR(corner.x, c.screen.x, 0.05f);
        EXPECT_NEAR(corner.y, c.screen.y, 0.05f);
        EXPECT_GE(cam->WorldToScreenPoint({-8, 12, 0}, c.screen).x, 0);
        EXPECT_LE(cam->WorldToScreenPoint({8, 12, 0}, c.screen).x, c.screen.x);
    }
    cam->minHalfWidth = 0;
    EXPECT_NEAR(cam->HalfWidth({700, 700}), 6.375f, 1e-4) << "without one, the height alone decides";
}

TEST_F(CameraTest, ScreenPointsWithoutASizeUseTheEnginesGraphicsDevice) {
    // Lives on the stack while the engine belongs to the fixture and outlives it, so the device
    // has to be removed from the engine before this test ends.
    engine::GraphicsDevice device;
    device.SetResolution(1024, 768, false);
    e.AddSystem(&device);
    auto cam = AddCamera("cam");
    // At 1024 by 768 the right edge is 6.375 * 4 / 3 = 8.5 units from the centre.
    EXPECT_NEAR(cam->ScreenToWorldPoint(Vec2{1024, 384}).x, 8.5f, 1e-4);
    e.RemoveSystem(&device);
    EXPECT_THROW(cam->WorldToScreenPoint(Vec3{}), std::logic_error) << "no device: a clear error, not a guess";
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstActiveEnabledOne) {
    EXPECT_FALSE(Camera::Main(e)) << "no camera at all";
    auto inactive = AddCamera("inactive");
    inactive->Object().SetActive(false);
    auto disabled = AddCamera("disabled");
    disabled->enabled = false;
    // An inactive object and a disabled component each rule a camera out, so two existing cameras
    // still give none.
    EXPECT_FALSE(Camera::Main(e));

    auto first = AddCamera("first");
    auto second = AddCamera("second");
    EXPECT_EQ(Camera::Main(e), first);
    second->Object().tag = "MainCamera";
    // The tag outranks creation order, since the untagged first camera is still active and
    // enabled.
    EXPECT_EQ(Camera::Main(e), second);
    // Destroyed immediately because no frame runs here; the choice must then fall back to the
    // first usable camera.
    e.DestroyImmediate(second->Object());
    EXPECT_EQ(Camera::Main(e), first);
}

}  // namespace
