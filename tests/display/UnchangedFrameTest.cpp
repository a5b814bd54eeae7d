// SPDX-License-Identifier: MIT
#include <functional>
#include <string>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"

#include "DisplayScene.h"

namespace {

using namespace displaytest;

// A frame that changes nothing presents nothing: the window keeps showing the last picture
// (a present is the dearest thing such a frame would do). A change, or the window being
// shown, exposed or resized, presents again. On each renderer and each place the picture is
// kept (the window's own pixels, a kept OpenGL back buffer, a texture on OpenGL ES 2).
class UnchangedFrame : public OnTheGivenRenderer<> {
protected:
    void SetUp() override {
        DisplayScene::SetUp();
        if (IsSkipped()) return;
        platform->Renderer()->SetPresenter([this](SDL_Renderer* r) {
            ++presents;
            SDL_RenderPresent(r);
        });
    }
    // Presents in `n` frames of the window's loop.
    int PresentsIn(int n) {
        const int before = presents;
        for (int i = 0; i < n; ++i) platform->Step(*e, 1.0f / 60);
        return presents - before;
    }
    void Push(Uint8 what) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = SDL_GetWindowID(platform->Window().Window());
        ev.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    int presents = 0;
};

TEST_P(UnchangedFrame, PresentsNothingUntilSomethingChangesOrTheWindowIsExposed) {
    if (platform->Window().RendererName() != GetParam()) GTEST_SKIP();
    EXPECT_GE(PresentsIn(3), 1) << "the first picture is shown";
    PresentsIn(3);  // events of the window's opening
    EXPECT_EQ(PresentsIn(10), 0) << "nothing changed";

    english->transform.SetLocalPosition(english->transform.LocalPosition() + engine::Vec3{40, 0, 0});
    EXPECT_EQ(PresentsIn(1), 1) << "a label moved";
    EXPECT_EQ(PresentsIn(5), 0);

    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SCOPED_TRACE(int(what));
        Push(what);
        EXPECT_EQ(PresentsIn(1), 1) << "the window may have lost its picture";
        EXPECT_EQ(PresentsIn(3), 0);
    }
    // What the window shows after all this is the scene.
    SurfacePtr shot = Capture(0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(PixelAt(*shot, 640, 360), kCrate, 2));
}

// A frame that lays out what the last one did is not even planned; whatever changes the
// picture (a field of a sprite or a label as much as a move) is planned, drawn and shown at
// the very next frame, however long the picture stood still before.
TEST_P(UnchangedFrame, PlansNothingUntilSomethingIsTouchedThenShowsItAtTheNextFrame) {
    if (platform->Window().RendererName() != GetParam()) GTEST_SKIP();
    PresentsIn(6);  // the first picture, and the events of the window's opening
    engine::SpriteRenderer* crate = nullptr;
    for (const auto& root : e->AllRootObjects())
        if (root->name == "crate") crate = root->GetComponent<engine::SpriteRenderer>().Get();
    ASSERT_TRUE(crate);
    engine::Transform& crateAt = crate->Object().transform;
    const engine::Vec3 higher{0, 0.05f, 0};
    engine::Label& label = *english->GetComponent<engine::Label>();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the crate's colour", [&] { crate->color.g = 0.5f; }},
        {"the crate mirrored", [&] { crate->flipX = true; }},
        {"the crate moved", [&] { crateAt.SetPosition(higher); }},
        {"a label's words", [&] { label.text = "Hello again"; }},
        {"a label's colour", [&] { label.color.a = 0.5f; }},
        {"a label's size", [&] { label.fontSize = 60; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        PresentsIn(2);  // a new text's picture, made as it was planned, is found at the next frame
        const std::uint64_t planned = platform->Renderer()->PlannedFrames();
        EXPECT_EQ(PresentsIn(20), 0);
        EXPECT_EQ(platform->Renderer()->PlannedFrames(), planned) << "nothing touched, nothing planned";
        change();
        EXPECT_EQ(PresentsIn(1), 1) << "shown at the next frame";
        EXPECT_EQ(platform->Renderer()->PlannedFrames(), planned + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, UnchangedFrame, ::testing::Values("software", "opengl", "opengles2"));

}  // namespace
