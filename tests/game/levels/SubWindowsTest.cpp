// SPDX-License-Identifier: MIT
// A window opened from another of the same standing (accessibility from the settings, the
// controls from accessibility): the one it came from is out of sight while it is open, so
// none of its edges show around it, and comes back when it closes with the keys' focus on
// the control that opened it, whether it is closed by a key, the pad or a tap.
#include <gtest/gtest.h>

#include "Hands.h"
#include "RealContent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "game/flow/KeyFocus.h"
#include "support/TempDir.h"

namespace {

class SubWindowsTest : public ::testing::Test {
protected:
    SubWindowsTest() {
        e = realcontent::MakeEngine(user.Path());
        e->AddSystem(&hands);
        e->LoadSceneNow("Menu");
        Frames(2);
    }
    ~SubWindowsTest() override { e->RemoveSystem(&hands); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->RunFrame(realcontent::kFrame);
    }
    // The live button of that name under the window that takes the keys now.
    engine::SceneObject* InTop(const std::string& name) {
        game::KeyFocus* top = game::KeyFocus::Top();
        if (!top) return nullptr;
        for (engine::SceneObject* item : top->Items())
            if (item->name == name) return item;
        return nullptr;
    }
    // Focuses the named control of the top window and presses Enter on it, as a player
    // walking the window with the arrows would.
    void Choose(const std::string& name) {
        engine::SceneObject* item = InTop(name);
        ASSERT_TRUE(item) << "no " << name << " in the window";
        game::KeyFocus::Top()->Focus(*item);
        hands.Key(*e, engine::Key::Enter);
        Frames(1);
    }
    engine::SceneObject& Root(game::KeyFocus& f) {
        engine::SceneObject* o = &f.Object();
        while (o->Parent()) o = o->Parent();
        return *o;
    }

    testsupport::TempDir user;
    Hands hands;
    std::unique_ptr<engine::Engine> e;
};

}  // namespace

TEST_F(SubWindowsTest, TheWindowBeneathHidesAndComesBackWithItsFocus) {
    struct Case {
        const char* opener;  // in the window beneath
        const char* closedBy;
    };
    const std::vector<Case> cases = {
        {"Accessibility", "Escape"}, {"Accessibility", "pad B"},  {"Accessibility", "tap on Back"},
        {"Controls", "Escape"},      {"Controls", "tap on Back"},
    };
    const engine::Vec2 screen = engine::GraphicsDevice::Of(*e).ScreenSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + ", closed by " + c.closedBy);
        e->LoadSceneNow("Menu");
        Frames(2);
        ASSERT_NO_FATAL_FAILURE(Choose("SettingsButton"));
        if (std::string(c.opener) == "Controls") {
            ASSERT_NO_FATAL_FAILURE(Choose("Accessibility"));
        }
        game::KeyFocus* beneath = game::KeyFocus::Top();
        ASSERT_TRUE(beneath);
        engine::SceneObject& beneathRoot = Root(*beneath);

        ASSERT_NO_FATAL_FAILURE(Choose(c.opener));
        game::KeyFocus* opened = game::KeyFocus::Top();
        ASSERT_TRUE(opened && opened != beneath) << "nothing opened";
        EXPECT_FALSE(beneathRoot.ActiveInHierarchy()) << "the window beneath shows around the new one";

        const std::string closedBy = c.closedBy;
        if (closedBy == "Escape") hands.Key(*e, engine::Key::Escape);
        if (closedBy == "pad B") hands.Pad(*e, engine::GamepadButton::East);
        if (closedBy == "tap on Back") {
            engine::SceneObject* back = InTop("Back");
            ASSERT_TRUE(back);
            hands.Tap(*e, *back, screen);
        }
        Frames(1);
        EXPECT_TRUE(beneathRoot.ActiveInHierarchy()) << "the window beneath did not come back";
        ASSERT_EQ(game::KeyFocus::Top(), beneath) << "the keys did not go back to it";
        ASSERT_TRUE(beneath->Focused());
        EXPECT_EQ(beneath->Focused()->name, c.opener) << "the focus moved";
        // And it still answers the keys: Escape closes it in turn.
        hands.Key(*e, engine::Key::Escape);
        Frames(1);
        EXPECT_NE(game::KeyFocus::Top(), beneath);
    }
}
