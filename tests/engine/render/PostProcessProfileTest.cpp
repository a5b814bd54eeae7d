// SPDX-License-Identifier: MIT
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/content/Registry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/RegisterRender.h"
#include "engine/setup/DefaultServices.h"
#include "support/SceneError.h"
#include "support/TempDir.h"

namespace {

using engine::PostProcessProfile;

// Load takes the content folder and a bare name, and reads postprocess/<name>.json below it.
TEST(PostProcessProfileTest, ReadsVignetteAndTintWithDefaultsForWhatIsLeftOut) {
    testsupport::TempDir dir;
    dir.Write("postprocess/Default.json",
              R"({"vignette": {"intensity": 0.35, "color": "#2B2D42"}, "tint": [1, 0.9, 0.8]})");
    dir.Write("postprocess/Plain.json", "{}");
    auto p = PostProcessProfile::Load(dir.Path(), "Default");
    EXPECT_EQ(p->name, "Default");
    EXPECT_FLOAT_EQ(p->vignetteIntensity, 0.35f);
    // The file gives no smoothness, so this is the default.
    EXPECT_FLOAT_EQ(p->vignetteSmoothness, 0.4f);
    // The hex pair 2B is 43, and 43 / 255 is about 0.169.
    EXPECT_NEAR(p->vignetteColor.r, 0x2B / 255.0f, 1e-6);
    // The file lists three numbers; the fourth, alpha, becomes 1.
    EXPECT_EQ(p->tint, (engine::Color{1, 0.9f, 0.8f, 1}));
    EXPECT_TRUE(p->HasVignette() && p->HasTint());

    auto plain = PostProcessProfile::Load(dir.Path(), "Plain");
    EXPECT_FALSE(plain->HasVignette() || plain->HasTint()) << "an empty profile changes nothing";
}

// Each kind of fault has a file of its own, so that one error cannot hide another.
TEST(PostProcessProfileTest, BrokenFilesFailNamingFileAndKey) {
    testsupport::TempDir dir;
    dir.Write("postprocess/NotJson.json", "{vignette: }");
    dir.Write("postprocess/Strong.json", R"({"vignette": {"intensity": 2}})");
    dir.Write("postprocess/Typo.json", R"({"tnit": [1, 1, 1]})");
    dir.Write("postprocess/Tint.json", R"({"tint": "red"})");
    // mkfifo returns 0 on success. The assertion stops the test here if the pipe could not be
    // made, since the "Piped" case would then fail for another reason.
    ASSERT_EQ(::mkfifo((dir.Path() / "postprocess/Piped.json").c_str(), 0600), 0);  // read, it would never end
    // `message` is searched for inside the error text, so it may be just the part that matters.
    struct Case {
        const char* name;
        const char* message;
    };
    // "Missing" and "../escape" have no file on purpose. The second must be turned down for its
    // name, with a different message from that of a missing file.
    const Case cases[] = {
        {"Missing", "postprocess/Missing.json: post-processing profile not found"},
        {"NotJson", "postprocess/NotJson.json: not valid JSON"},
        {"Strong", "postprocess/Strong.json: vignette.intensity: expected a number from 0 to 1"},
        {"Typo", "postprocess/Typo.json: unknown key \"tnit\""},
        {"Tint", "postprocess/Tint.json: tint: expected a colour"},
        {"../escape", "expected a profile name without folders"},
        {"Piped", "postprocess/Piped.json: is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            PostProcessProfile::Load(dir.Path(), c.name);
            // Reached only when Load returns normally. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Goes the whole way from a scene file to a camera that holds a loaded profile, then replaces that
// profile on the live camera.
TEST(PostProcessProfileTest, ACameraNamesItsProfileInTheSceneAndTheGameSwapsIt) {
    testsupport::TempDir dir;
    dir.Write("postprocess/Default.json", R"({"vignette": {"intensity": 0.3}})");
    dir.Write("postprocess/LowEnd.json", R"({"tint": [0.9, 0.9, 1]})");
    dir.Write("scenes/Level.json", R"({"objects": [{"name": "Main Camera", "components": [
        {"type": "Camera", "postProcessProfile": "Default", "backgroundColor": [0, 0, 0, 1]}]}]})");
    engine::Engine e(engine::DefaultServices(dir.Path()));
    // Has to come before the scene is loaded, because the scene refers to the Camera component by
    // its type name.
    engine::RegisterRender(engine::Registry::Of(e));
    e.LoadSceneNow("Level");
    auto cam = engine::Camera::Main(e);
    // Both pointers are followed below, so the test stops here if either is empty.
    ASSERT_TRUE(cam && cam->postProcessProfile);
    EXPECT_EQ(cam->postProcessProfile->name, "Default");
    // The scene sets no size, so this is the camera's default.
    EXPECT_EQ(cam->orthographicSize, 6.375f);
    // Assigning the pointer is all the swap takes; the scene is not loaded again.
    cam->postProcessProfile = PostProcessProfile::Load(dir.Path(), "LowEnd");
    EXPECT_TRUE(cam->postProcessProfile->HasTint());

    // The text is loaded as a scene called broken.json. The error has to name both that scene and
    // the profile file it asked for, so that an author can find either end of the broken link.
    const std::string m = testsupport::SceneError(e, R"({"objects": [{"name": "Main Camera", "components": [
        {"type": "Camera", "postProcessProfile": "Nope"}]}]})");
    EXPECT_NE(m.find("broken.json"), std::string::npos) << m;
    EXPECT_NE(m.find("postprocess/Nope.json"), std::string::npos) << m;
}

}  // namespace
