// SPDX-License-Identifier: MIT
// The level's keys once the hint window has come and gone: R and the pad's Back restart the
// level, Escape opens the pause, exactly as before the window opened. The keys go through
// the keyboard and pad mappers, as the window's events do; the window is opened by a tap on
// the hint button and closed each way a player closes it.
#include <gtest/gtest.h>

#include "Hands.h"
#include "RealGame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/KeyFocus.h"
#include "game/flow/PauseMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowBase.h"

namespace {

constexpr int kLevel = 19;
constexpr engine::Vec2 kScreen{engine::kReplayScreenWidth, engine::kReplayScreenHeight};

class KeysAfterTheHintTest : public RealGameTest {
protected:
    void SetUp() override {
        auto hands = std::make_unique<Hands>();
        h = hands.get();
        ASSERT_NO_FATAL_FAILURE(StartLevel(kLevel, std::move(hands), "en"));
        RunTo(1.5);  // the hint is offered from 1 s
    }
    void Key(engine::Key k) { h->Key(*e, k); }
    void Pad(engine::GamepadButton b) { h->Pad(*e, b); }
    void Tap(const std::string& button) {
        engine::SceneObject* o = Find(button);
        ASSERT_TRUE(o) << "no " << button;
        h->Tap(*e, *o, kScreen);
    }
    bool HintShown() {
        auto& q = game::PopupMaster::instance();
        return q && q->CurrentPopup();
    }

    Hands* h = nullptr;
};

}  // namespace

TEST_F(KeysAfterTheHintTest, RestartAndPauseKeysWorkOnceTheHintIsClosed) {
    struct Case {
        const char* closedBy;
        std::function<void()> close;
        const char* then;
    };
    const auto tapClose = [this] { Tap("CloseButton"); };
    const auto escape = [this] { Key(engine::Key::Escape); };
    const auto padB = [this] { Pad(engine::GamepadButton::East); };
    const std::vector<Case> cases = {
        {"a tap on close", tapClose, "R"},      {"a tap on close", tapClose, "pad Back"},
        {"a tap on close", tapClose, "Escape"}, {"Escape", escape, "R"},
        {"Escape", escape, "Escape"},           {"the pad's B", padB, "pad Back"},
        {"the pad's B", padB, "Escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("closed by ") + c.closedBy + ", then " + c.then);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(Tap("HintButton"));
        RunTo(e->GetTime().time + 1.5);
        ASSERT_TRUE(HintShown()) << "the tap opened no hint";
        const engine::Ref<game::PopupWindowBase> window = game::PopupMaster::instance()->CurrentPopup();
        c.close();
        Frame();
        // At once, while the window still rises out of sight: to the player it is closed.
        ASSERT_TRUE(window) << "the window went at once: the slide is not under test";
        ASSERT_GT(window->transform().LocalPosition().y, 0.0f) << "the window did not start to close";
        EXPECT_FALSE(game::KeyFocus::Top()) << "the closing window still takes the keys";
        EXPECT_FALSE(e->GamePaused()) << "closing the hint paused";

        const engine::Ref<game::PlayerControls> before = game::PlayerControls::player();
        ASSERT_TRUE(before);
        const std::string then = c.then;
        if (then == "R") Key(engine::Key::R);
        if (then == "pad Back") Pad(engine::GamepadButton::Back);
        if (then == "Escape") Key(engine::Key::Escape);
        Frame();
        if (then == "Escape") {
            EXPECT_TRUE(e->GamePaused() && game::PauseMaster::instance()) << "no pause";
        } else {
            ASSERT_TRUE(game::PlayerControls::player());
            EXPECT_FALSE(game::PlayerControls::player() == before) << "the level did not start again";
            EXPECT_EQ(e->ActiveSceneName(), std::to_string(kLevel));
        }
    }
}
