// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/setup/DefaultServices.h"

namespace {

using engine::GraphicsDevice;

TEST(GraphicsDeviceTest, AHeadlessDeviceReportsFixedValues) {
    GraphicsDevice d;
    EXPECT_STREQ(d.InterfaceName(), "Headless");
    EXPECT_EQ(d.ScreenWidth(), 1280);
    EXPECT_EQ(d.ScreenHeight(), 720);
    EXPECT_EQ(d.CurrentResolution().ToString(), "1280 x 720 @ 60Hz");
    // An assertion, because the line after it takes the last index from this size.
    ASSERT_GE(d.QualityLevelNames().size(), 2u);
    EXPECT_EQ(d.QualityLevel(), int(d.QualityLevelNames().size()) - 1) << "the best quality to begin with";
    EXPECT_EQ(d.TargetFrameRate(), 60);
}

// 896 of 1280 and 504 of 720 are both 0.7. The share is what is kept: 0.7 x 1920 = 1344 and 0.7 x
// 1080 = 756.
TEST(GraphicsDeviceTest, ALoweredResolutionKeepsItsShareOfTheWindow) {
    GraphicsDevice d;
    d.SetResolution(896, 504, true);
    EXPECT_EQ(d.ScreenWidth(), 896);
    EXPECT_EQ(d.ScreenHeight(), 504);
    EXPECT_TRUE(d.FullScreen());
    // Taking the request also clears it, so the second call finds none.
    EXPECT_TRUE(d.TakeModeRequest());
    EXPECT_FALSE(d.TakeModeRequest()) << "a request is handed to the window once";

    d.SetWindowSize(1920, 1080, 60);  // the window went full screen on a larger display
    EXPECT_EQ(d.ScreenWidth(), 1344);
    EXPECT_EQ(d.ScreenHeight(), 756);
}

// Levels are indices into the list of names: 99 ends at the last one and -3 at 0.
TEST(GraphicsDeviceTest, QualityLevelsAreClampedAndTheGameFindsTheDeviceThroughTheEngine) {
    GraphicsDevice d;
    d.SetQualityLevel(1);
    EXPECT_EQ(d.QualityLevel(), 1);
    d.SetQualityLevel(99);
    EXPECT_EQ(d.QualityLevel(), int(d.QualityLevelNames().size()) - 1);
    d.SetQualityLevel(-3);
    EXPECT_EQ(d.QualityLevel(), 0);

    engine::Engine e(engine::DefaultServices("."));
    // Of throws as long as no device has been added to the engine.
    EXPECT_THROW(GraphicsDevice::Of(e), std::logic_error);
    e.AddSystem(&d);
    // Comparing addresses shows that the engine hands back this very object, not a copy.
    EXPECT_EQ(&GraphicsDevice::Of(e), &d);
    e.RemoveSystem(&d);
}

}  // namespace
