// SPDX-License-Identifier: MIT
#include <vector>

#include "DisplayScene.h"

namespace {

using namespace displaytest;

std::vector<std::string> Drivers() {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0) names.emplace_back(info.name);
    }
    return names;
}

// --renderer NAME: the scene looks the same on every render driver, and the game learns
// which graphics interface it runs on (OpenGL ES 2.0 devices are treated as weak).
class RendererChoice : public OnTheGivenRenderer<> {};

TEST_P(RendererChoice, DrawsTheSceneAndReportsItsInterface) {
    const auto drivers = Drivers();
    if (std::find(drivers.begin(), drivers.end(), GetParam()) == drivers.end())
        GTEST_SKIP() << GetParam() << " is not available with this video driver";
    EXPECT_EQ(platform->Window().RendererName(), GetParam());
    const std::string expected = GetParam() == "opengles2" ? "OpenGLES2" : GetParam() == "opengl" ? "OpenGL" : "Software";
    EXPECT_EQ(platform->Device().InterfaceName(), expected);

    SurfacePtr shot = Capture();
    ASSERT_TRUE(shot);
    Keep("renderer-" + GetParam());
    EXPECT_TRUE(Near(PixelAt(*shot, 640, 360), kCrate, 2));
    EXPECT_TRUE(Near(PixelAt(*shot, 10, 300), kSky, 2));
}

INSTANTIATE_TEST_SUITE_P(Drivers, RendererChoice, ::testing::Values("software", "opengl", "opengles2"));

TEST(RendererChoiceErrors, AnUnknownRendererIsRefusedNamingTheChoices) {
    engine::SdlPlatform platform;
    engine::WindowOptions o;
    o.renderer = "vulkan-please";
    ::testing::internal::CaptureStderr();
    const bool opened = platform.Open(o);
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (opened) GTEST_SKIP();
    // Without a display the window is refused before the renderer is looked at.
    if (platform.NoDisplay()) GTEST_SKIP() << "no display can be opened here";
    EXPECT_NE(err.find("unknown renderer 'vulkan-please'"), std::string::npos) << err;
    EXPECT_NE(err.find("software"), std::string::npos) << "lists what there is: " << err;
    // One line of ours; a display library may add its own chatter (Mesa without a runtime dir).
    size_t ours = 0;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) ours += line.find("renderer") != std::string::npos;
    EXPECT_EQ(ours, 1u) << "one line: " << err;
}

}  // namespace
