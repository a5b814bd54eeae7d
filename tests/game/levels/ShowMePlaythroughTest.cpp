// SPDX-License-Identifier: MIT
// "Show me" on the real levels, headless: the hint window's button plays the level's
// recorded solution in the level, with the player's keys and pointers shut out, to the
// character's death; then the level starts again in the player's hands, nothing stored.
#include <gtest/gtest.h>

#include "RealGame.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "game/GameSession.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/popups/HintButton.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowBase.h"
#include "game/popups/SolutionWatch.h"
#include "support/Keyboard.h"
#include "support/TempDir.h"

namespace {

using realcontent::kFrame;

// The player's hands: keys held and pointers put down between frames, fed as the window
// feeds them (before the watching, which must take them back).
class Hands : public engine::EngineSystem {
public:
    Hands() : EngineSystem(engine::SystemPhase::InputSource) {}
    void OnInput(engine::Engine& e) override {
        for (auto [key, held] : keys) keyboard.Set(e.GetInput(), key, held);
        keys.clear();
        for (auto& p : pointers) e.GetInput().PendingPointers().push_back(p);
        pointers.clear();
    }
    std::vector<std::pair<engine::Key, bool>> keys;
    testsupport::Keyboard keyboard;
    std::vector<engine::PointerInput> pointers;
};

class ShowMePlaythroughTest : public RealGameTest {
protected:
    void Start(int level, const std::string& language = "en") {
        auto h = std::make_unique<Hands>();
        hands = h.get();
        StartLevel(level, std::move(h), language);
    }
    bool Watching() { return game::GameSession::Of(*e).watchingSolution; }
    engine::SceneObject* Badge() { return game::GameSession::Of(*e).watchBadge.Get(); }
    // Opens the hint window with the hint button and taps "Show me" once the window rests;
    // returns false (with a failure) when either is not there to tap.
    bool TapShowMe() {
        engine::SceneObject* hint = Find("HintButton");
        if (!hint || !hint->GetComponent<game::HintButton>()->button->interactable) {
            ADD_FAILURE() << "the hint is not offered";
            return false;
        }
        hint->GetComponent<game::HintButton>()->button->Click();
        RunTo(e->GetTime().time + 2.5);
        engine::SceneObject* showMe = Find("ShowMeButton");
        if (!showMe || !showMe->ActiveInHierarchy()) {
            ADD_FAILURE() << "no \"Show me\" in the hint window";
            return false;
        }
        showMe->GetComponent<engine::Button>()->Click();
        return true;
    }
    // Plays on until the watched character has died, and returns where it died.
    std::optional<engine::Vec3> WatchToDeath(double limit, bool mash) {
        while (e->GetTime().time < limit) {
            if (mash) {
                // Everything a player could do: walk left, jump, pause, restart, tap the screen.
                hands->keys = {{engine::Key::Left, true}, {engine::Key::Space, true}, {engine::Key::R, true}};
                hands->pointers = {{engine::PointerInput::Phase::Down, 1, {100, 650}},
                                   {engine::PointerInput::Phase::Up, 1, {100, 650}}};
            }
            Frame();
            const auto& player = game::PlayerControls::player();
            if (Watching() && player.Get() && player.Get()->killed) return player.Get()->transform().Position();
        }
        return std::nullopt;
    }

    Hands* hands = nullptr;
};

}  // namespace

// Levels that the recording solves with the walk and jump buttons (3), with taps on tiles
// (8) and with a drag of the rifle scope (12). Watched twice, once with a player mashing
// every key and tapping the screen: the character dies at the same spot, so nothing the
// player did reached the level; then the level is the player's again and never won.
TEST_F(ShowMePlaythroughTest, TheRecordingPlaysToADeathAndHandsTheLevelBack) {
    for (const int level : {3, 8, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::optional<engine::Vec3> deaths[2];
        for (const bool mash : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(Start(level));
            RunTo(1.5);
            ASSERT_TRUE(TapShowMe());
            const engine::Scene* before = e->ActiveScene();
            Frame();
            ASSERT_NE(e->ActiveScene(), before) << "the level did not start again";
            ASSERT_TRUE(Watching());
            ASSERT_TRUE(Badge() && Badge()->ActiveInHierarchy()) << "no watching badge";
            const double started = e->GetTime().time;

            deaths[mash] = WatchToDeath(started + 20, mash);
            ASSERT_TRUE(deaths[mash]) << "the recording did not kill the character";
            const engine::Ref<game::GameMaster>& gm = game::GameMaster::instance();
            RunTo(e->GetTime().time + game::SolutionWatch::kAfterDeath - 0.1);
            EXPECT_NE(gm->state, game::GameStates::WIN) << "a watched death won the level";
            EXPECT_FALSE(e->SceneLoadPending()) << "the next level is on its way";

            // Handed back: a fresh level, no badge, and the player's keys walk the character.
            while (Watching() && e->GetTime().time < started + 30) Frame();
            ASSERT_FALSE(Watching());
            Frame();
            Frame();
            ASSERT_TRUE(game::PlayerControls::player());
            EXPECT_FALSE(game::PlayerControls::player()->killed);
            EXPECT_FALSE(Badge()->ActiveInHierarchy());
            hands->keys = {{engine::Key::Left, false}, {engine::Key::Space, false}, {engine::Key::R, false},
                           {engine::Key::Right, true}};
            const float x = game::PlayerControls::player()->transform().Position().x;
            RunTo(e->GetTime().time + 0.5);
            EXPECT_GT(game::PlayerControls::player()->transform().Position().x, x + 0.5f)
                << "the player's key does nothing after the watching";
            EXPECT_EQ(e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), 0) << "progress was stored";
        }
        EXPECT_EQ(deaths[0]->x, deaths[1]->x);
        EXPECT_EQ(deaths[0]->y, deaths[1]->y);
    }
}

// "Show me" lives in the hint window, so it is offered exactly when the hint is: a tap on the
// hint button before the ads wait is over opens nothing, and one after it opens the window
// with "Show me" in it.
TEST_F(ShowMePlaythroughTest, OfferedOnlyOnceTheHintIs) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    const engine::Vec2 screen = e->FindSystem<engine::GraphicsDevice>()->ScreenSize();
    const engine::Vec2 hint = engine::LayoutRect(*Find("HintButton"), screen).Center();
    auto tapHint = [&] {
        hands->pointers = {{engine::PointerInput::Phase::Down, 0, hint}};
        Frame();
        hands->pointers = {{engine::PointerInput::Phase::Up, 0, hint}};
        Frame();
    };
    RunTo(0.5);
    tapHint();
    RunTo(3.5);
    EXPECT_FALSE(game::PopupMaster::instance()->CurrentPopup()) << "the hint window opened too early";
    EXPECT_FALSE(Find("ShowMeButton"));
    tapHint();
    RunTo(6);
    ASSERT_TRUE(game::PopupMaster::instance()->CurrentPopup()) << "the tap on the offered hint opened nothing";
    engine::SceneObject* showMe = Find("ShowMeButton");
    ASSERT_TRUE(showMe);
    EXPECT_TRUE(showMe->ActiveInHierarchy());
    EXPECT_FALSE(Watching());
    // A tap on it, routed as a finger's, starts the watching.
    const engine::Vec2 at = engine::LayoutRect(*showMe, screen).Center();
    hands->pointers = {{engine::PointerInput::Phase::Down, 0, at}};
    Frame();
    hands->pointers = {{engine::PointerInput::Phase::Up, 0, at}};
    Frame();
    Frame();
    EXPECT_TRUE(Watching());
}

// Escape, or a tap on the badge, stops the watching at once: the level starts again for the
// player, long before the recording would have ended.
TEST_F(ShowMePlaythroughTest, EscapeOrATapOnTheBadgeStopsIt) {
    for (const bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap on the badge" : "Escape");
        ASSERT_NO_FATAL_FAILURE(Start(3));
        RunTo(1.5);
        ASSERT_TRUE(TapShowMe());
        RunTo(e->GetTime().time + 1);
        ASSERT_TRUE(Watching());
        const engine::Scene* watched = e->ActiveScene();
        if (tap) {
            const engine::ScreenRect r =
                engine::LayoutRect(*Badge(), e->FindSystem<engine::GraphicsDevice>()->ScreenSize());
            hands->pointers = {{engine::PointerInput::Phase::Down, 0, r.Center()}};
        } else {
            hands->keys = {{engine::Key::Escape, true}};
        }
        Frame();
        EXPECT_FALSE(game::SolutionWatch::Of(*e).Active());
        Frame();
        EXPECT_FALSE(Watching());
        EXPECT_NE(e->ActiveScene(), watched) << "the level did not start again";
        EXPECT_FALSE(e->GamePaused()) << "Escape reached the pause window too";
        EXPECT_FALSE(game::PlayerControls::player()->killed);
    }
}

// The button and the badge read in the language of the game.
TEST_F(ShowMePlaythroughTest, TheButtonAndTheBadgeReadInRussian) {
    ASSERT_NO_FATAL_FAILURE(Start(3, "ru"));
    RunTo(1.5);
    Find("HintButton")->GetComponent<game::HintButton>()->button->Click();
    RunTo(4);
    engine::SceneObject* showMe = Find("ShowMeButton");
    ASSERT_TRUE(showMe);
    EXPECT_EQ(showMe->GetComponentInChildren<engine::Label>()->text, "Покажи");
    showMe->GetComponent<engine::Button>()->Click();
    Frame();
    ASSERT_TRUE(Watching());
    EXPECT_EQ(Badge()->GetComponentInChildren<engine::Label>()->text, "Смотрим решение · нажми, чтобы играть");
}
