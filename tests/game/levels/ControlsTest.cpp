// SPDX-License-Identifier: MIT
// The controls window rebinding the game's actions, what it stores, and recordings made
// under other keys playing the same.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/InputRecorder.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/flow/ControlsWindow.h"
#include "game/flow/GameSettings.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/PauseMaster.h"
#include "support/FindComponent.h"
#include "support/InputFeed.h"
#include "support/Keyboard.h"
#include "support/TempDir.h"

namespace {

using engine::InputBindings;
using realcontent::kFrame;
using Feed = testsupport::InputFeed;

// Scancodes, not characters. The same numbers are fed in as key presses, written to the
// preferences and compared with the key lists of the bindings.
constexpr int kJ = 13, kK = 14, kL = 15, kR = 21, kEscape = 41;

// Runs the game one or more times over a single user folder, so that what one run stores the next
// one reads. Start makes each run, and no helper may be used before it. Keys go in by scancode
// through the feed, and the rows of the controls window are looked up afresh on each use, so their
// labels are read as they stand at that moment.
class ControlsTest : public ::testing::Test {
protected:
    ~ControlsTest() override {
        if (e) e->RemoveSystem(&feed);
    }
    // The old engine is destroyed before the new one is made. Assigning directly would build the
    // new one first, with both alive over the same user folder. The feed comes off first because
    // the engine does not own it.
    void Start(std::vector<engine::ReplayEvent> events = {}) {
        if (e) e->RemoveSystem(&feed);
        e.reset();
        e = realcontent::MakeEngine(user.Path(), std::move(events));
        e->AddSystem(&feed);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->RunFrame(kFrame);
    }
    // Down in one frame, up in the next.
    void TapScancode(int scancode) {
        feed.next.push_back([this, scancode](engine::Input& in) { keyboard.SetScancode(in, scancode, true); });
        Frames(1);
        feed.next.push_back([this, scancode](engine::Input& in) { keyboard.SetScancode(in, scancode, false); });
        Frames(1);
    }
    template <class T>
    engine::Ref<T> Find(const std::function<bool(T&)>& which = nullptr) {
        return testsupport::FindComponent<T>(*e, which);
    }
    // The ASSERT leaves only this function, so a caller that must not go on after a missing button
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    void ClickOpener(const std::string& name) {
        auto opener = Find<game::OpenWindowButton>([&](auto& b) { return b.Object().name == name; });
        ASSERT_TRUE(opener) << name;
        opener->template GetComponent<engine::Button>()->Click();
        Frames(1);
    }
    // An action can have one row for the keyboard and one for the pad, so the name alone does not
    // pick a row.
    game::BindingButton& Row(const std::string& action, bool pad = false) {
        return *Find<game::BindingButton>([&](auto& b) { return b.action == action && b.pad == pad; });
    }
    // The row focused and Enter pressed on it, as from the keyboard.
    void Choose(const std::string& action) {
        game::KeyFocus::Top()->Focus(Row(action).Object());
        TapScancode(engine::KeyboardMapper::kScancodeReturn);
    }
    std::string Shown(const std::string& action) { return Row(action).label->text; }

    testsupport::TempDir user;
    Feed feed;
    testsupport::Keyboard keyboard;
    std::unique_ptr<engine::Engine> e;
};

// One long session in which each step builds on the bindings left by the last: Jump takes J, then
// R from Restart, which gets J in return; Pause then takes R from Jump.
TEST_F(ControlsTest, AKeyPressedAfterTheRowIsBoundSwappedOrRefusedAndStored) {
    Start();
    e->LoadSceneNow("Menu");
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(ClickOpener("SettingsButton"));
    ASSERT_NO_FATAL_FAILURE(ClickOpener("Accessibility"));
    ASSERT_NO_FATAL_FAILURE(ClickOpener("Controls"));
    auto window = Find<game::ControlsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(Shown("Jump"), "Space / \u2191 / W");

    // Enter starts the wait and is not taken for the key, and J is not taken for Enter.
    Choose("Jump");
    // Choose has already run the frames for Enter going down and coming up, so the wait has
    // outlasted both.
    ASSERT_TRUE(window->Waiting()) << "Enter bound itself instead of asking";
    EXPECT_EQ(window->messageLabel->text, "Press a key for Jump");
    TapScancode(kJ);
    EXPECT_FALSE(window->Waiting());
    EXPECT_EQ(Shown("Jump"), "J");
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::BindingProp("Jump", InputBindings::Device::Keyboard)), kJ);
    EXPECT_TRUE(window->messageLabel->text.empty());

    Choose("Jump");
    TapScancode(kR);
    EXPECT_EQ(Shown("Jump"), "R");
    EXPECT_EQ(Shown("Restart"), "J");
    EXPECT_EQ(window->messageLabel->text, "Swapped with Restart");

    // The jump cannot take the pause's Escape: it gets back its own defaults.
    Choose("Pause");
    TapScancode(kR);
    EXPECT_EQ(Shown("Pause"), "R");
    EXPECT_EQ(Shown("Jump"), "Space / \u2191 / W");
    EXPECT_EQ(window->messageLabel->text, "Swapped with Jump");

    // Escape gives up the wait only: the binding stays, the window stays open.
    Choose("Left");
    TapScancode(kEscape);
    EXPECT_FALSE(window->Waiting());
    EXPECT_EQ(Shown("Left"), "\u2190 / A");
    // One more frame, so that an Escape which also reached the window would have had time to close
    // it.
    Frames(1);
    EXPECT_TRUE(Find<game::ControlsWindow>()) << "Escape closed the window";

    // Kept for the next run.
    Start();
    e->LoadSceneNow("1");
    Frames(2);
    // The list holds R alone: a rebound key replaces the defaults of its action and is not added
    // to them.
    EXPECT_EQ(e->GetInput().Bindings().Find("Pause")->keys, std::vector<int>{kR});
    EXPECT_EQ(e->GetInput().Bindings().Find("Restart")->keys, std::vector<int>{kJ});

    // Back to the defaults: nothing stored, every default key.
    e->LoadSceneNow("Menu");
    Frames(2);
    ClickOpener("SettingsButton");
    ClickOpener("Accessibility");
    ClickOpener("Controls");
    Find<game::ControlsWindow>()->ResetToDefaults();
    EXPECT_EQ(Shown("Jump"), "Space / \u2191 / W");
    EXPECT_EQ(Shown("Restart"), "R");
    EXPECT_FALSE(e->GetPrefs().HasKey(game::GameSettings::BindingProp("Jump", InputBindings::Device::Keyboard)));
}

// Level 3 played on the keyboard with its actions on other keys (Right on L, Jump on K),
// recorded, then played back on a game with the default keys: the recording names the
// actions, not the keys, and wins again.
TEST_F(ControlsTest, ARecordingMadeUnderOtherKeysWinsUnderTheDefaults) {
    const std::vector<engine::ReplayEvent> solution = engine::LoadReplayFile(
        (realcontent::kContent / "replays" / "3.replay").string());
    const std::string recording = (user.Path() / "3-remapped.replay").string();
    Start();
    // Written to the preferences before the level is loaded, as if an earlier session had stored
    // them.
    e->GetPrefs().SetInt(game::GameSettings::BindingProp("Right", InputBindings::Device::Keyboard), kL);
    e->GetPrefs().SetInt(game::GameSettings::BindingProp("Jump", InputBindings::Device::Keyboard), kK);
    // The engine takes ownership of the recorder, unlike the feed, so resetting the engine below
    // also ends the recording.
    e->AdoptSystem(std::make_unique<engine::InputRecorder>(recording));
    game::LevelMaster::LoadLevel(3);
    Frames(1);
    const auto won = [] {
        const auto& gm = game::GameMaster::instance();
        return gm && gm->state == game::GameStates::WIN;
    };
    const double start = e->GetTime().time;
    size_t next = 0;
    // Gives up three seconds after the last input, so a run that fails to win ends in a failed
    // check and not in an endless loop.
    while (!won() && e->GetTime().time < start + solution.back().time + 3) {
        // Feeds all the events now due, counted from the level's start. The small margin keeps an
        // event from slipping a frame through rounding, and next lives outside the loop so that
        // none is sent twice.
        for (; next < solution.size() && solution[next].time <= e->GetTime().time - start + 1e-9; ++next) {
            const engine::ReplayEvent& ev = solution[next];
            // Any action other than Right and Jump is sent as the left arrow, so this holds only
            // for a solution that uses no further actions.
            const int sc = ev.name == "Right" ? kL : ev.name == "Jump" ? kK : engine::KeyboardMapper::kScancodeLeft;
            const bool press = ev.kind == engine::ReplayEvent::Kind::Press;
            const bool down = press || ev.kind == engine::ReplayEvent::Kind::Hold;
            feed.next.push_back([this, sc, down](engine::Input& in) { keyboard.SetScancode(in, sc, down); });
            // A press is down for one frame and up in the next; a hold stays down until its
            // release event, which arrives here with down false.
            if (press) {
                Frames(1);
                feed.next.push_back([this, sc](engine::Input& in) { keyboard.SetScancode(in, sc, false); });
            }
        }
        Frames(1);
    }
    ASSERT_TRUE(won()) << "the level was not won on the rebound keys";

    // The same run, read from the recording, on default bindings.
    e->RemoveSystem(&feed);
    e.reset();
    // A new folder, because the L and K bindings are stored in the old one and would be loaded
    // again.
    testsupport::TempDir fresh;
    std::vector<engine::ReplayEvent> events = engine::LoadReplayFile(recording);
    ASSERT_FALSE(events.empty());
    for (const auto& ev : events) EXPECT_NE(ev.name, "L") << "a key where an action was due";
    e = realcontent::MakeEngine(fresh.Path(), events);
    e->AddSystem(&feed);
    // Loaded straight after the engine is made and followed by one frame, as in the recorded run,
    // so the recorded times fall at the same points of the level.
    game::LevelMaster::LoadLevel(3);
    Frames(1);
    while (!won() && e->GetTime().time < events.back().time + 3) Frames(1);
    EXPECT_TRUE(won()) << "the recording did not win under the default keys";
}

TEST_F(ControlsTest, LevelOnesControlsHintNamesTheKeysThePlayerBound) {
    struct Case {
        const char* language;
        bool rebound;
        const char* told;
    };
    const Case cases[] = {
        {"0", false, "Walk: ← → or A D\nJump: ↑, W or Space"},
        {"1", false, "Идти: ← → или A D\nПрыжок: ↑, W или пробел"},
        {"0", true, "Walk: J, L\nJump: K"},
        {"1", true, "Идти: J, L\nПрыжок: K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.rebound ? " rebound" : " defaults"));
        if (e) e->RemoveSystem(&feed);
        e.reset();  // it saves its preferences as it goes: before the language is written
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Start reads it. It replaces the whole file, along with anything the previous case
        // stored.
        std::ofstream(user / "prefs.json") << "{\"LANGUAGE\": " << c.language << "}";
        Start();
        e->LoadSceneNow("1");
        Frames(2);
        // The keys change while the hint is already on screen, so its text has to follow the
        // bindings and not just read them once at the start.
        if (c.rebound) {
            InputBindings& b = e->GetInput().Bindings();
            b.Bind("Left", InputBindings::Device::Keyboard, kJ);
            b.Bind("Right", InputBindings::Device::Keyboard, kL);
            b.Bind("Jump", InputBindings::Device::Keyboard, kK);
            Frames(1);
        }
        auto hint = Find<game::ControlsHint>();
        ASSERT_TRUE(hint && hint->label);
        ASSERT_TRUE(hint->Object().ActiveInHierarchy()) << "shown on level 1 until the player moves";
        EXPECT_EQ(hint->label->text, c.told);
    }
}

}  // namespace
