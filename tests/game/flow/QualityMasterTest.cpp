// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "game/flow/GameSettings.h"
#include "game/flow/QualityMaster.h"
#include "support/GameFixture.h"

namespace {

using engine::GraphicsInterface;

// A scene whose camera carries its own profile and a QualityMaster with the low-end one.
class QualityMasterTest : public testsupport::GameTest {
protected:
    QualityMasterTest() {
        dir.Write("postprocess/Default.json", R"({"vignette": {"intensity": 0.25}})");
        dir.Write("postprocess/LowEnd.json", "{}");
        const std::string scene = R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "postProcessProfile": "Default"},
            {"type": "QualityMaster", "lowEndProfile": "LowEnd"}]}]})";
        // Both scenes have the same content, so when B is loaded after A, a different outcome can
        // only come from what the run kept, not from the scene.
        WriteScene("A", scene);
        WriteScene("B", scene);
        logFile = (dir.Path() / "log.txt").string();
        engine->GetLog().SetEcho(false);
        // The file is set before any scene loads, so the line logged by the first load is caught
        // too.
        engine->GetLog().SetFile(logFile);
    }

    engine::GraphicsDevice& Device() { return engine::GraphicsDevice::Of(*engine); }
    // Loads the scene and runs one frame, so the checks see the state after the scene's objects
    // have had a frame. Settings under test, such as the interface, window size or stored choice,
    // must be in place before this call.
    void Load(const std::string& scene) {
        engine->LoadSceneNow(scene);
        Frames(1);
    }
    // Needs a loaded scene with a main camera, as the camera is used unchecked; only a missing
    // profile is covered, and gives "none".
    std::string ProfileName() {
        const auto camera = engine::Camera::Main(*engine);
        return camera->postProcessProfile ? camera->postProcessProfile->name : "none";
    }
    // Reads the whole log from its start at each call, so after a second load the result still
    // holds the first load's lines.
    std::vector<std::string> LogLines() {
        std::ifstream in(logFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::string logFile;
};

struct DeviceCase {
    GraphicsInterface device;
    // The one log line expected: interface name, quality level, width x height and refresh rate,
    // as they stand when the scene loads.
    const char* deviceLine;
    const char* profile;
};

class QualityPerDevice : public QualityMasterTest, public ::testing::WithParamInterface<DeviceCase> {};

// Only OpenGL ES 2.0 lowers the settings; the software renderer takes the low-end look alone.
TEST_P(QualityPerDevice, LowersOnlyWhatTheDeviceNeeds) {
    Device().SetInterface(GetParam().device);
    Load("A");
    // Comparing the whole log also proves that no "Low Settings" line was written.
    EXPECT_EQ(LogLines(), std::vector<std::string>{GetParam().deviceLine});
    EXPECT_FALSE(game::QualityMaster::lowSettings());
    EXPECT_EQ(Device().QualityLevel(), 3);
    EXPECT_EQ(Device().ScreenWidth(), 1280);
    EXPECT_EQ(Device().ScreenHeight(), 720);
    EXPECT_FALSE(Device().FullScreen());
    EXPECT_EQ(ProfileName(), GetParam().profile);
    EXPECT_EQ(Device().TargetFrameRate(), 30);
}

// The last argument names each test after its interface. GoogleTest needs unique names, so a
// second case for the same interface would clash.
INSTANTIATE_TEST_SUITE_P(
    Devices, QualityPerDevice,
    ::testing::Values(DeviceCase{GraphicsInterface::OpenGL, "OpenGL 3 1280 x 720 @ 60Hz", "Default"},
                      DeviceCase{GraphicsInterface::OpenGLES3, "OpenGLES3 3 1280 x 720 @ 60Hz", "Default"},
                      DeviceCase{GraphicsInterface::Headless, "Headless 3 1280 x 720 @ 60Hz", "Default"},
                      DeviceCase{GraphicsInterface::Software, "Software 3 1280 x 720 @ 60Hz", "LowEnd"}),
    [](const ::testing::TestParamInfo<DeviceCase>& p) { return std::string(engine::GraphicsInterfaceName(p.param.device)); });

TEST_F(QualityMasterTest, OpenGLES2LowersQualityAndResolutionOncePerRun) {
    Device().SetInterface(GraphicsInterface::OpenGLES2);
    Load("A");
    // The device line still shows level 3 and 1280 x 720, so it is written before the settings are
    // lowered.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"OpenGLES2 3 1280 x 720 @ 60Hz", "Low Settings"}));
    EXPECT_TRUE(game::QualityMaster::lowSettings());
    EXPECT_EQ(Device().QualityLevel(), 1);
    // 0.7 of 1280 is 896, and 0.7 of 720 is 504.
    EXPECT_EQ(Device().ScreenWidth(), 896);
    EXPECT_EQ(Device().ScreenHeight(), 504);
    EXPECT_TRUE(Device().FullScreen());
    EXPECT_EQ(ProfileName(), "LowEnd");
    EXPECT_EQ(Device().TargetFrameRate(), 30);

    // A later scene only takes the low-end look: the resolution is not lowered again.
    Device().SetTargetFrameRate(60);
    Load("B");
    // The third line reports the lowered values, and no second "Low Settings" follows. Lowering
    // again would have cut 896 to 627.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"OpenGLES2 3 1280 x 720 @ 60Hz", "Low Settings",
                                                    "OpenGLES2 1 896 x 504 @ 60Hz"}));
    EXPECT_EQ(Device().QualityLevel(), 1);
    EXPECT_EQ(Device().ScreenWidth(), 896);
    EXPECT_EQ(Device().ScreenHeight(), 504);
    EXPECT_EQ(ProfileName(), "LowEnd");
    // The rate was put to 60 before B was loaded, so 30 here shows that each scene sets it anew.
    EXPECT_EQ(Device().TargetFrameRate(), 30);
}

// Smooth motion, chosen in the settings, is 60 frames a second from the next scene on; a
// stored value that is not a choice is the default 30.
TEST_F(QualityMasterTest, FrameRateFollowsTheStoredSmoothMotionChoice) {
    // The 60 comes first, so the next case also shows the rate going back down. A stored 60 is a
    // frame rate, not a choice, and gives 30 like 2 and -1.
    const struct {
        int stored;
        int fps;
    } cases[] = {{1, 60}, {0, 30}, {2, 30}, {60, 30}, {-1, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetInt(game::GameSettings::SMOOTH_MOTION_PROP, c.stored);
        Load("A");
        EXPECT_EQ(Device().TargetFrameRate(), c.fps);
    }
}

// The software renderer that stands in for an OpenGL drawing on the CPU keeps OpenGL's look.
TEST_F(QualityMasterTest, SoftwareStandingInForOpenGLKeepsItsProfile) {
    Device().SetInterface(GraphicsInterface::Software);
    Device().SetStandsInForOpenGL(true);
    Load("A");
    EXPECT_EQ(ProfileName(), "Default");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Software 3 1280 x 720 @ 60Hz"});
}

struct SizeCase {
    int width, height, lowWidth, lowHeight;
};

class LowResolution : public QualityMasterTest, public ::testing::WithParamInterface<SizeCase> {};

// 0.7 of the screen, cut toward zero (0.7 of 1001 is 700.7: 700).
TEST_P(LowResolution, IsSevenTenthsOfTheScreenTruncated) {
    Device().SetInterface(GraphicsInterface::OpenGLES2);
    // Set before the load, since the lowered size is worked out from the screen the scene finds.
    Device().SetWindowSize(GetParam().width, GetParam().height, 60);
    Load("A");
    EXPECT_EQ(Device().ScreenWidth(), GetParam().lowWidth);
    EXPECT_EQ(Device().ScreenHeight(), GetParam().lowHeight);
}

// Only 1001 leaves a fraction, so it alone tells cutting from rounding, which would give 701.
INSTANTIATE_TEST_SUITE_P(Sizes, LowResolution,
                         ::testing::Values(SizeCase{1920, 1080, 1344, 756}, SizeCase{1001, 1001, 700, 700},
                                           SizeCase{2400, 1080, 1680, 756}));

}  // namespace
