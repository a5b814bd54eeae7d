// SPDX-License-Identifier: MIT
// The level's keys once the hint window has come and gone: R and the pad's Back restart the
// level, Escape opens the pause, exactly as before the window opened. The keys go through
// the keyboard and pad mappers, as the window's events do; the window is opened by a tap on
// the hint button and closed each way a player closes it.
#include <gtest/gtest.h>

#include "RealGame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/ui/GamepadMapper.h"
#include "engine/ui/UILayout.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/PauseMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowBase.h"
#include "support/Keyboard.h"

namespace {

constexpr int kLevel = 19;
constexpr engine::Vec2 kScreen{engine::kReplayScreenWidth, engine::kReplayScreenHeight};

// The test's hands: keys through the keyboard mapper, pad buttons through the pad mapper,
// taps as the pointer mapper's presses, each in the next frame's input step.
class Hands : public engine::EngineSystem {
public:
    Hands() : EngineSystem(engine::SystemPhase::InputSource) {}
    std::vector<std::function<void(engine::Input&)>> next;
    void OnInput(engine::Engine& e) override {
        for (auto& f : next) f(e.GetInput());
        next.clear();
    }
    testsupport::Keyboard keyboard;
    engine::GamepadMapper pad;
};

class KeysAfterTheHintTest : public RealGameTest {
protected:
    void SetUp() override {
        auto hands = std::make_unique<Hands>();
        h = hands.get();
        ASSERT_NO_FATAL_FAILURE(StartLevel(kLevel, std::move(hands), "en"));
        RunTo(1.5);  // the hint is offered from 1 s
    }
    void Key(engine::Key k) {
        h->next.push_back([this, k](engine::Input& in) { h->keyboard.Set(in, k, true); });
        Frame();
        h->next.push_back([this, k](engine::Input& in) { h->keyboard.Set(in, k, false); });
        Frame();
    }
    void Pad(engine::GamepadButton b) {
        h->next.push_back([this, b](engine::Input& in) { h->pad.OnButton(in, 0, b, true); });
        Frame();
        h->next.push_back([this, b](engine::Input& in) { h->pad.OnButton(in, 0, b, false); });
        Frame();
    }
    void Tap(const std::string& button) {
        engine::SceneObject* o = Find(button);
        ASSERT_TRUE(o) << "no " << button;
        const engine::ScreenRect r = engine::LayoutRect(*o, kScreen);
        const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};  // pixels from the top left, as the pump's
        using Phase = engine::PointerInput::Phase;
        h->next.push_back([p](engine::Input& in) { in.PendingPointers().push_back({Phase::Down, 0, p}); });
        Frame();
        h->next.push_back([p](engine::Input& in) { in.PendingPointers().push_back({Phase::Up, 0, p}); });
        Frame();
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
        {"a tap on close", tapClose, "R"},       {"a tap on close", tapClose, "pad Back"},
        {"a tap on close", tapClose, "Escape"},  {"Escape", escape, "R"},
        {"Escape", escape, "Escape"},            {"the pad's B", padB, "pad Back"},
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
