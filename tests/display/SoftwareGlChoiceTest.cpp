// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "DisplayScene.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/internal/SoftwareGl.h"
#include "engine/setup/EngineSetup.h"
#include "support/TempDir.h"

namespace {

using namespace displaytest;

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct Shown {
    std::string renderer;
    bool standsIn = false;
    std::string profile;
    SurfacePtr shot;
};

// Level 3 of the real game in a window opened with `renderer` (empty: the window's own
// choice), its second frame read back.
Shown Level3(const std::string& renderer) {
    testsupport::TempDir user;
    app::Options o;
    o.dataDir = SPLATFORM_SOURCE_DIR "/content";
    o.userDir = user.Path().string();
    std::unique_ptr<engine::Engine> e = app::CreateEngine(o);
    engine::SdlPlatform platform;
    engine::WindowOptions w;
    w.renderer = renderer;
    Shown run;
    if (!platform.Open(w)) return run;
    platform.Attach(*e);
    engine::InstallRunSystems(*e, std::make_unique<engine::HeadlessMixer>());
    e->LoadSceneNow("3");
    for (int i = 0; i < 2; ++i) platform.Step(*e, 1.0f / 30);
    run.renderer = platform.Window().RendererName();
    run.standsIn = platform.Device().StandsInForOpenGL();
    const auto camera = engine::Camera::Main(*e);
    run.profile = camera && camera->postProcessProfile ? camera->postProcessProfile->name : "none";
    platform.Renderer()->Draw(*e);
    run.shot = engine::Screenshot::Read(platform.Window().Renderer());
    platform.Detach();
    return run;
}

// Where OpenGL draws on the CPU (here: Mesa told so), the window takes the software
// renderer of its own accord, and the game keeps the OpenGL look on it: the vignette
// darkens the corners as on OpenGL, not the low-end look of the software renderer asked for.
TEST(SoftwareGlChoice, TheSoftwareRendererStandsInWithTheOpenGLLook) {
    Shown chosen;
    {
        ScopedEnv software("LIBGL_ALWAYS_SOFTWARE", "1");
        chosen = Level3("");
    }
    if (!chosen.shot) GTEST_SKIP() << "no display can be opened here";
    EXPECT_EQ(chosen.renderer, "software");
    EXPECT_TRUE(chosen.standsIn);
    EXPECT_EQ(chosen.profile, "Default");

    const Shown asked = Level3("software");
    ASSERT_TRUE(asked.shot);
    EXPECT_FALSE(asked.standsIn);
    EXPECT_EQ(asked.profile, "LowEnd");
    // The vignette darkens the corners of the chosen one only.
    const Rgb corner = PixelAt(*chosen.shot, 2, 2), plain = PixelAt(*asked.shot, 2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b + 30, plain.r + plain.g + plain.b) << "no vignette in the corner";

    const Shown gl = Level3("opengl");
    if (!gl.shot) GTEST_SKIP() << "no OpenGL renderer here";
    EXPECT_FALSE(gl.standsIn) << "a renderer asked for is the one used";
    EXPECT_EQ(gl.profile, "Default");
    // The two blend the vignette over half-clear edges a few steps apart (up to 5 of 255 here).
    int differ = 0;
    for (int y = 0; y < chosen.shot->h; y += 5)
        for (int x = 0; x < chosen.shot->w; x += 5) differ += !Near(PixelAt(*chosen.shot, x, y), PixelAt(*gl.shot, x, y), 6);
    EXPECT_EQ(differ, 0) << "pixels (of every 25th) that differ from OpenGL's picture";
}

// The driver's own name tells it once OpenGL is loaded: here, with no graphics card, it is a
// software rasteriser (the machines of this project's CI have none).
TEST(SoftwareGlChoice, OpenGLNamesItsSoftwareRasteriser) {
    engine::SdlPlatform platform;
    engine::WindowOptions w;
    w.renderer = "opengl";
    if (!platform.Open(w)) GTEST_SKIP() << "no OpenGL window can be opened here";
    const std::string name = engine::GlRendererOf(platform.Window().Renderer());
    EXPECT_FALSE(name.empty());
    if (!engine::SoftwareGlForeseen()) GTEST_SKIP() << "a graphics device is present: " << name;
    EXPECT_TRUE(engine::NamesSoftwareRasteriser(name)) << name;
}

}  // namespace
