// SPDX-License-Identifier: MIT
// A real level skipped through its hint window, headless, by taps on the screen: the hint
// button, made available early by the ads stand-in's setting, opens the window; its skip
// button kills the character half a second later and the level is won.
#include <gtest/gtest.h>

#include "RealGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/services/Prefs.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "game/flow/GameMaster.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/popups/HintButton.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowHint.h"
#include "support/TempDir.h"

namespace {

using realcontent::kFrame;
constexpr int kLevel = 3;
constexpr engine::Vec2 kScreen{engine::kReplayScreenWidth, 720};

class HintSkipPlaythroughTest : public RealGameTest {
protected:
    void Start(const std::string& script = "", const std::string& language = "en") {
        StartLevel(kLevel, std::make_unique<engine::ReplayInput>(realcontent::Script(script, "script")), language);
    }
    // The middle of a button on the headless screen, as a replay line's pixel position.
    std::string Middle(const std::string& name) {
        engine::SceneObject* o = Find(name);
        if (!o) return "0 0";
        const engine::ScreenRect r = engine::LayoutRect(*o, kScreen);
        std::ostringstream s;
        s << static_cast<int>(r.x + r.w / 2) << " " << static_cast<int>(r.y + r.h / 2);
        return s.str();
    }
    engine::Ref<game::PopupWindowBase> Window() {
        auto& q = game::PopupMaster::instance();
        if (!q) return {};
        if (q->CurrentPopup()) return q->CurrentPopup();
        return q->Queue().empty() ? engine::Ref<game::PopupWindowBase>() : q->Queue().front();
    }
    std::string AnalyticsText() {
        std::ifstream in(userDir.Path() / "analytics.jsonl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST_F(HintSkipPlaythroughTest, TapHintThenSkipWinsTheLevel) {
    // Where the two buttons are: the hint button from the start, the skip button once the
    // window rests (opened here by the button itself, not by the pointer).
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string hint = Middle("HintButton");
    RunTo(2.5);
    game::HintButton& button = *Find("HintButton")->GetComponent<game::HintButton>();
    ASSERT_TRUE(button.button->interactable);
    button.button->Click();
    RunTo(5);
    const std::string skip = Middle("SkipButton");
    ASSERT_NE(skip, "0 0") << "no skip button in the hint window";

    // Too early at 0.5 s: the button is see-through and dead for the first second.
    ASSERT_NO_FATAL_FAILURE(Start("0.5 tap " + hint + "\n1.5 tap " + hint + "\n4.5 tap " + skip + "\n"));
    RunTo(0.7);
    EXPECT_FALSE(Window()) << "the hint opened before the ads wait was over";
    RunTo(1.6);
    auto w = Window();
    ASSERT_TRUE(w) << "the tap on the hint button made no window";
    auto& hintWindow = static_cast<game::PopupWindowHint&>(*w);
    EXPECT_EQ(hintWindow.titleText->text, "Look up");
    EXPECT_TRUE(hintWindow.image->sprite);
    RunTo(4.4);
    ASSERT_TRUE(w->Object().ActiveInHierarchy());
    EXPECT_EQ(w->transform().LocalPosition().y, 0.0f);
    EXPECT_NE(AnalyticsText().find("\"ShowHint\""), std::string::npos);

    RunTo(4.6);  // the skip tapped: the window goes, the character half a second later
    EXPECT_GT(w->transform().LocalPosition().y, 0.0f);
    ASSERT_TRUE(game::PlayerControls::player());
    EXPECT_FALSE(game::PlayerControls::player()->killed);
    RunTo(5.2);
    EXPECT_TRUE(game::PlayerControls::player().Get()->killed);
    const auto& gm = game::GameMaster::instance();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->state, game::GameStates::WIN);
    EXPECT_EQ(e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), kLevel);
    while (!e->SceneLoadPending() && e->GetTime().time < 8) Frame();
    EXPECT_FALSE(w) << "the window outlived the level";
    EXPECT_EQ(e->PendingSceneName(), std::to_string(kLevel + 1));
}

// Keys and pad: the open window has the focus on its close button, and Escape closes it
// (the level's pause stays shut).
TEST_F(HintSkipPlaythroughTest, EscapeClosesTheHintWindow) {
    ASSERT_NO_FATAL_FAILURE(Start("3.0 key Escape down\n3.1 key Escape up\n"));
    RunTo(2.5);
    Find("HintButton")->GetComponent<game::HintButton>()->button->Click();
    RunTo(2.9);
    auto w = Window();
    ASSERT_TRUE(w);
    ASSERT_TRUE(game::KeyFocus::Top());
    EXPECT_EQ(game::KeyFocus::Top()->Focused()->name, "CloseButton");
    RunTo(4.5);
    EXPECT_FALSE(w) << "closed";
    EXPECT_FALSE(e->GamePaused());
}

// In Russian the window reads in Russian: the hint's texts, taken when the level starts, and
// the window's own labels, which are made after the scene's translation pass.
TEST_F(HintSkipPlaythroughTest, TheHintWindowReadsInTheLanguageOfTheGame) {
    ASSERT_NO_FATAL_FAILURE(Start("", "ru"));
    RunTo(2.5);
    Find("HintButton")->GetComponent<game::HintButton>()->button->Click();
    Frame();
    auto w = Window();
    ASSERT_TRUE(w);
    auto& hintWindow = static_cast<game::PopupWindowHint&>(*w);
    EXPECT_EQ(hintWindow.titleText->text, "Взгляни наверх");
    std::vector<std::string> labels;
    for (auto& label : w->Object().GetComponentsInChildren<engine::Label>(true)) labels.push_back(label->text);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Пропустить уровень"), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Skip level"), labels.end());
}

// One screen's height above its resting place the window is wholly out of sight on every
// screen shape, and at rest the card and its buttons are wholly on it.
TEST_F(HintSkipPlaythroughTest, TheHintWindowStartsOutOfSightAndRestsOnScreenOnEveryShape) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RunTo(2.5);
    Find("HintButton")->GetComponent<game::HintButton>()->button->Click();
    Frame();
    auto w = Window();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->transform().LocalPosition().y, 1080.0f);
    const engine::Vec2 shapes[] = {{1440, 1080}, {1280, 720}, {2400, 1080}};
    for (const engine::Vec2 size : shapes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        for (auto& image : w->Object().GetComponentsInChildren<engine::Image>(true)) {
            const engine::ScreenRect r = engine::LayoutRect(image->Object(), size);
            EXPECT_LE(r.y + r.h, 0.5f) << image->Object().name << " shows before the slide";
        }
    }
    RunTo(5);
    ASSERT_EQ(w->transform().LocalPosition().y, 0.0f);
    for (const engine::Vec2 size : shapes) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        for (auto& image : w->Object().GetComponentsInChildren<engine::Image>(true)) {
            const engine::ScreenRect r = engine::LayoutRect(image->Object(), size);
            EXPECT_GE(r.x, -0.5f) << image->Object().name;
            EXPECT_GE(r.y, -0.5f) << image->Object().name;
            EXPECT_LE(r.x + r.w, size.x + 0.5f) << image->Object().name;
            EXPECT_LE(r.y + r.h, size.y + 0.5f) << image->Object().name;
        }
    }
}
