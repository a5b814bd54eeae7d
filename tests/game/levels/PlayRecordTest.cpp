// SPDX-License-Identifier: MIT
// Every level's record of play on the real game, headless: what scripted sessions of starts,
// deaths, restarts, skips and "Show me" leave in the preferences, read back after a relaunch,
// and where the player sees it: the line on the level select, the cleared card, the timer,
// and the settings' "Clear progress".
#include <gtest/gtest.h>

#include "RealGame.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "game/GameSession.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/LevelRecord.h"
#include "game/flow/LevelRecordLine.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/PlayerControls.h"
#include "game/flow/SettingsWindow.h"
#include "game/localization/TranslateMaster.h"
#include "support/FindComponent.h"

namespace {

using game::LevelRecord;
using realcontent::kFrame;

// The mouse over the window and keys, fed as the window feeds them.
class Hands : public engine::EngineSystem {
public:
    Hands() : EngineSystem(engine::SystemPhase::InputSource) {}
    void OnInput(engine::Engine& e) override {
        // The mouse is passed in each frame even when empty, so resetting `mouse` takes the
        // pointer away. Keys are different: they are a queue of changes handed over once and then
        // dropped, so a press and its release have to be queued for separate frames.
        e.GetInput().SetMousePosition(mouse);
        for (auto [key, held] : keys) e.GetInput().SetKey(key, held);
        keys.clear();
    }
    std::optional<engine::Vec2> mouse;
    std::vector<std::pair<engine::Key, bool>> keys;
};

// The steps a scripted session is made of, carried out by PlayRecordTest::Run.
enum class Do { Play, Pause, Restart, Menu, Start, Die, Skip, ShowMe };
struct Step {
    Do what;
    // Read by Play and Pause; the other steps leave it at 0 and last as long as what they wait
    // for.
    double seconds = 0;
};

class PlayRecordTest : public RealGameTest {
protected:
    void Start(int level, const std::string& language = "en") {
        auto h = std::make_unique<Hands>();
        // Taken before the move, since the pointer `h` is empty once StartLevel has it.
        hands = h.get();
        StartLevel(level, std::move(h), language);
    }
    // The menu of a fresh run on the same user folder, as the game starts.
    void StartMenu(const std::string& language) {
        // The old engine goes before a new one opens the same user folder, so the two never share
        // it. Pointers and references into it, `hands` among them, have to be taken again.
        e.reset();
        app::Options o;
        o.dataDir = realcontent::kContent.string();
        o.userDir = userDir.Path().string();
        o.language = language;
        e = app::CreateEngine(o);
        e->SetDeterministicLoads(true);
        auto h = std::make_unique<Hands>();
        hands = h.get();
        e->AdoptSystem(std::move(h));
        engine::InstallHeadlessSystems(*e);
        e->LoadSceneNow("Menu");
        Frame();
    }
    // Finds the object by its name in the scene, not by the text on it, and calls the button's
    // Click directly without the mouse, so it works in either language. The frame after it lets
    // the game act on the click. A missing object ends only this function; the caller goes on
    // unless it looks at HasFatalFailure.
    void Click(const std::string& name) {
        engine::SceneObject* o = Find(name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<engine::Button>()->Click();
        Frame();
    }
    // Limited by the engine's clock, not by real time. The condition is tried before the first
    // frame, so one that already holds costs none, and again after the loop, so one that comes
    // true on the last frame still counts.
    void RunUntil(const std::function<bool()>& done, double atMost) {
        const double end = e->GetTime().time + atMost;
        while (!done() && e->GetTime().time < end) Frame();
        ASSERT_TRUE(done()) << "not within " << atMost << " s";
    }
    // False when there is no GameMaster instance, so it can be polled while scenes change.
    bool Won() { return game::GameMaster::instance() && game::GameMaster::instance()->state == game::GameStates::WIN; }

    void Run(const Step& s) {
        switch (s.what) {
            case Do::Play: RunTo(e->GetTime().time + s.seconds); break;
            case Do::Pause:
                e->SetGamePaused(true);
                // Counted in frames and not by the clock RunTo goes by, so the loop ends whether
                // or not that clock moves during a pause.
                for (int i = 0; i < int(s.seconds / kFrame); ++i) Frame();
                e->SetGamePaused(false);
                break;
            case Do::Restart: Click("RestartButton"); break;
            case Do::Menu: Click("MenuButton"); break;
            case Do::Start:
                // Serves both as the next go after a win and as the way back in from the menu.
                game::LevelMaster::LoadLevel(1);
                Frame();
                break;
            case Do::Die:
                // On this level the death is the solution, so the step is over when the game
                // reports a win.
                game::PlayerControls::player()->Kill();
                RunUntil([&] { return Won(); }, 0.5);
                break;
            case Do::Skip:
                Click("HintButton");
                RunTo(e->GetTime().time + 2.5);  // the window slides in
                Click("SkipButton");
                RunUntil([&] { return Won(); }, 1);
                break;
            case Do::ShowMe:
                Click("HintButton");
                RunTo(e->GetTime().time + 2.5);
                Click("ShowMeButton");
                // The solution has to be seen starting first: before that nothing is being
                // watched, and the wait below could end at once.
                RunUntil([&] { return game::GameSession::Of(*e).watchingSolution; }, 1);
                // Watched to the death, then the level is the player's again.
                RunUntil(
                    [&] {
                        auto m = game::GameMaster::instance();
                        // Not watching is not enough: the level must be there again with its new
                        // attempt counted, or the next Play step would begin too early.
                        return !game::GameSession::Of(*e).watchingSolution && m && m->AttemptCounted();
                    },
                    60);
                break;
        }
    }
    // As on a machine the game never ran on.
    void ForgetEverything() {
        // The engine is closed first, so it neither holds files in the folder nor writes to it
        // after the wipe. There is no engine from here until the next Start or StartMenu.
        e.reset();
        std::filesystem::remove_all(userDir.Path());
        std::filesystem::create_directories(userDir.Path());
    }
    // Goes through the preferences of the engine running now, so after a relaunch it gives what
    // was read from disk.
    LevelRecord Record(int level) { return LevelRecord::Read(e->GetPrefs(), e->GetLog(), level); }
    // Runs frames until the cleared card is up, then takes its time line, which may be empty.
    // ASSERT macros need a void function, so a timeout is recorded inside RunUntil and the label
    // is still read.
    std::string CardTime() {
        auto beat = FindComponent<game::LevelClearedBeat>();
        RunUntil([&] { return beat->Shown(); }, 1);
        return beat->timeLabel->text;
    }
    template <class T>
    engine::Ref<T> FindComponent() {
        return testsupport::FindComponent<T>(*e);
    }

    // Owned by the engine and valid only as long as that engine is; Start and StartMenu set it
    // anew.
    Hands* hands = nullptr;
};

// A figure of time as the session's steps give it: within a few frames of it (the kill is
// seen a frame later, the hint's clicks take a frame each).
void ExpectTime(std::optional<int> got, std::optional<double> seconds, const char* what) {
    // An empty expectation means the figure must be absent. That differs from 0, which asks for a
    // stored figure close to zero.
    if (!seconds) {
        EXPECT_FALSE(got) << what << " = " << got.value_or(0);
        return;
    }
    ASSERT_TRUE(got) << what;
    // Seconds against milliseconds: 4.5 expects 4500, give or take five frames.
    EXPECT_NEAR(*got, *seconds * 1000, 5 * 1000 * kFrame) << what;
}

enum class Card { None, Time, NewBest, TimeAndBest };

TEST_F(PlayRecordTest, ScriptedSessionsLeaveTheirFigures) {
    struct Session {
        const char* name;
        std::vector<Step> steps;  // after the level's first start from the menu
        int attempts, deaths, restarts;
        // `played` is the time spent in attempts before the winning one, `firstWin` adds the
        // winning attempt, and `best` is the fastest winning attempt alone. Three seconds, a
        // restart and a solve in 1.5 give 3, 4.5 and 1.5.
        std::optional<double> played, firstWin, best;
        bool skipped;
        Card card;  // the last win's line on the cleared card
    };
    // Once a level is won, later goes change only attempts, deaths and best: solving in 2 s and
    // then in 1 s leaves a first win of 2 and a best of 1. Starting again after a win or from the
    // menu is an attempt but not a restart. With "Show me", the 1.5 + 2.5 s before it count as
    // played, while the watching and its death do not, so the solve one second later makes a first
    // win of 5 and a best of 1.
    const std::vector<Session> sessions = {
        {"a first solve", {{Do::Play, 2}, {Do::Die}}, 1, 1, 0, 0, 2, 2, false, Card::Time},
        {"a restart, then a solve",
         {{Do::Play, 3}, {Do::Restart}, {Do::Play, 1.5}, {Do::Die}},
         2,
         1,
         1,
         3,
         4.5,
         1.5,
         false,
         Card::Time},
        {"a faster second solve",
         {{Do::Play, 2}, {Do::Die}, {Do::Start}, {Do::Play, 1}, {Do::Die}},
         2,
         2,
         0,
         0,
         2,
         1,
         false,
         Card::NewBest},
        {"a slower second solve",
         {{Do::Play, 1}, {Do::Die}, {Do::Start}, {Do::Play, 2}, {Do::Die}},
         2,
         2,
         0,
         0,
         1,
         1,
         false,
         Card::TimeAndBest},
        {"a pause does not count",
         {{Do::Play, 1}, {Do::Pause, 5}, {Do::Play, 1}, {Do::Die}},
         1,
         1,
         0,
         0,
         2,
         2,
         false,
         Card::Time},
        {"the menu and back",
         {{Do::Play, 1}, {Do::Menu}, {Do::Start}, {Do::Play, 1}, {Do::Die}},
         2,
         1,
         0,
         1,
         2,
         1,
         false,
         Card::Time},
        // The hint is offered after a second (--ads-timeout 1); the skip kills 0.5 s after its tap.
        {"a skip is no solve", {{Do::Play, 1.5}, {Do::Skip}}, 1, 1, 0, 1.5 + 2.5 + 0.5, {}, {}, true, Card::None},
        {"watching the solution does not count",
         {{Do::Play, 1.5}, {Do::ShowMe}, {Do::Play, 1}, {Do::Die}},
         2,
         1,
         0,
         1.5 + 2.5,
         1.5 + 2.5 + 1,
         1,
         false,
         Card::Time},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.name);
        // Figures add up in the user folder, so each session needs an empty one.
        ForgetEverything();
        Start(1);
        for (const Step& step : s.steps) {
            Run(step);
            // A failed ASSERT leaves only Run; the steps after it would play from the wrong state,
            // so the whole test stops here.
            if (HasFatalFailure()) return;
        }
        const LevelRecord r = Record(1);
        EXPECT_EQ(r.attempts, s.attempts);
        EXPECT_EQ(r.deaths, s.deaths);
        EXPECT_EQ(r.restarts, s.restarts);
        ExpectTime(r.playedMs, s.played, "played before the first solve");
        ExpectTime(r.firstWinMs, s.firstWin, "time to the first win");
        ExpectTime(r.bestMs, s.best, "best");
        EXPECT_EQ(r.wonWithSkip, s.skipped);
        const std::string card = CardTime();
        const auto& outcome = game::GameMaster::instance()->Outcome();
        ASSERT_TRUE(outcome);
        // The card is compared with the game's own exact time, as the script's seconds hold only
        // to within a few frames.
        const std::string time = game::record::FormatTime(outcome->timeMs);
        switch (s.card) {
            // A skip still brings up the card, but with no time on it.
            case Card::None: EXPECT_EQ(card, ""); break;
            case Card::Time: EXPECT_EQ(card, "Time: " + time); break;
            case Card::NewBest:
                EXPECT_EQ(card, "New best: " + time);
                // The time announced as a new best must be the very one stored.
                EXPECT_EQ(outcome->timeMs, r.bestMs);
                break;
            case Card::TimeAndBest:
                EXPECT_EQ(card, "Time: " + time + " · best " + game::record::FormatTime(*r.bestMs));
                break;
        }
        // Clear of level 1's premise under it, which the card would hide where they overlap.
        for (const auto& root : e->AllRootObjects())
            if (root->name == "Premise") {
                EXPECT_TRUE(root->Children().front()->ActiveSelf()) << "the premise stays";
            }
        // A level without a record reads as a default LevelRecord. This has to come before level 2
        // is started below, because being on a level can already count an attempt.
        for (int other = 2; other <= game::LevelMaster::lastLevel; ++other)
            EXPECT_EQ(Record(other), LevelRecord{}) << "level " << other << " was not played";

        // A relaunch reads back what was stored.
        Start(2);
        EXPECT_EQ(Record(1), r);
    }
}

TEST_F(PlayRecordTest, TheLevelSelectShowsTheRecordOfTheLevelPointedAtOrFocused) {
    struct Case {
        int level;
        const char* english;
        const char* russian;  // empty: no line (a locked level)
    };
    // The texts follow from the preferences set below. 65'390 ms is 1:05.3, the tenths being cut
    // and not rounded. With 3 stored as the last opened level, 4 is open but untried and 5 is
    // locked. In Russian 1, 3 and 22 test the plural, 22 taking the same form as 3. Level 5
    // follows a level that has a line, so the line must also go away again.
    const std::vector<Case> cases = {
        {2, "3 tries · best 0:12.0", "3 попытки · рекорд 0:12.0"},
        {3, "1 try · skipped", "1 попытка · пропущен"},
        {4, "No tries yet", "Попыток ещё не было"},
        {1, "22 tries · best 1:05.3", "22 попытки · рекорд 1:05.3"},
        {5, "", ""},
    };
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        ForgetEverything();
        {
            // This first run is there to provide preferences to write to; the menu under test is
            // the one started after it.
            StartMenu(language);
            engine::Prefs& prefs = e->GetPrefs();
            prefs.SetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP, 3);
            prefs.SetInt(LevelRecord::Key(1, LevelRecord::ATTEMPTS), 22);
            prefs.SetInt(LevelRecord::Key(1, LevelRecord::BEST_MS), 65'390);
            prefs.SetInt(LevelRecord::Key(2, LevelRecord::ATTEMPTS), 3);
            prefs.SetInt(LevelRecord::Key(2, LevelRecord::BEST_MS), 12'000);
            prefs.SetInt(LevelRecord::Key(3, LevelRecord::ATTEMPTS), 1);
            prefs.SetInt(LevelRecord::Key(3, LevelRecord::SKIPPED), 1);
        }
        // Started again on the same folder, so the menu is built from the stored values.
        StartMenu(language);
        auto line = FindComponent<game::LevelRecordLine>();
        ASSERT_TRUE(line);
        EXPECT_FALSE(line->card->ActiveSelf()) << "nothing pointed at yet";
        const engine::Vec2 screen = engine::GraphicsDevice::Of(*e).ScreenSize();
        for (const Case& c : cases) {
            engine::SceneObject* button = Find("Level " + std::to_string(c.level));
            ASSERT_TRUE(button);
            // The layout and the mouse use the same screen coordinates, so the middle of this
            // rectangle is where to point.
            const engine::ScreenRect b = engine::LayoutRect(*button, screen);
            hands->mouse = b.Center();
            Frame();
            const std::string want = std::string(language) == "en" ? c.english : c.russian;
            if (want.empty()) {
                EXPECT_FALSE(line->card->ActiveSelf()) << c.level;
                continue;
            }
            ASSERT_TRUE(line->card->ActiveSelf()) << c.level;
            EXPECT_EQ(line->label->text, want);
            // Under the button, and across it.
            const engine::ScreenRect card = engine::LayoutRect(*line->card, screen);
            // y grows downwards: the card's top lies at or below the button's bottom edge, by less
            // than 20 units at the button's scale.
            EXPECT_GE(card.y, b.y + b.h) << c.level;
            EXPECT_LT(card.y, b.y + b.h + 20 * b.scale) << c.level;
            // The card's left edge is before the button's middle and its right edge after it, so
            // it crosses the middle without having to be centred, which leaves room at the
            // screen's sides.
            EXPECT_LT(card.x, b.Center().x) << c.level;
            EXPECT_GT(card.x + card.w, b.Center().x) << c.level;
        }
        // The mouse gone, the keys' focus: it starts on the next level to play.
        hands->mouse.reset();
        Frame();
        EXPECT_FALSE(line->card->ActiveSelf()) << "the ring shows from the first key";
        // Press and release go in separate frames, because Hands delivers all that is queued at
        // once.
        hands->keys = {{engine::Key::Left, true}};
        Frame();
        hands->keys = {{engine::Key::Left, false}};
        Frame();
        ASSERT_TRUE(line->card->ActiveSelf());
        // The level is asked of the focus itself, so the test does not depend on where the key
        // press moved it.
        const int focused = game::KeyFocus::Top()->Focused()->GetComponent<game::LevelButton>()->level;
        EXPECT_EQ(line->ShownLevel(), focused);
        for (const Case& c : cases)
            if (c.level == focused) {
                EXPECT_EQ(line->label->text, std::string(language) == "en" ? c.english : c.russian);
            }
    }
}

TEST_F(PlayRecordTest, TheTimerIsOffUntilTurnedOnAndStopsWithThePause) {
    Start(1);
    auto timer = FindComponent<game::LevelTimer>();
    ASSERT_TRUE(timer);
    RunTo(e->GetTime().time + 1);
    EXPECT_FALSE(timer->label->Object().ActiveSelf()) << "off by default";

    // Turned on in the settings of the pause window: at once, and stored.
    Click("PauseButton");
    Click("Settings");
    auto window = FindComponent<game::SettingsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->timerLabel->text, "Off");
    window->ToggleTimer();
    EXPECT_EQ(window->timerLabel->text, "On");
    EXPECT_EQ(e->GetPrefs().GetInt(game::GameSettings::SHOW_TIMER_PROP), 1);
    // Thirty frames are well over the two-frame tolerance below, so a clock still running in the
    // pause would be noticed.
    for (int i = 0; i < 30; ++i) Frame();  // paused: the time stands
    ASSERT_TRUE(timer->label->Object().ActiveSelf());
    const std::string shown = timer->label->text;
    // The label can be compared with the live time only because that time stands still here.
    EXPECT_EQ(shown, game::record::FormatTime(game::record::ToMs(game::GameMaster::instance()->AttemptSeconds())));
    EXPECT_NEAR(game::GameMaster::instance()->AttemptSeconds(), 1.0, 2 * kFrame);

    Start(1);
    // A little over 2 s, so that an attempt clock a frame or two behind still reads 0:02; the
    // tenths are left out of the comparison.
    RunTo(e->GetTime().time + 2.05);
    // Looked up again, since `timer` belonged to the engine that Start replaced.
    EXPECT_TRUE(FindComponent<game::LevelTimer>()->label->Object().ActiveSelf()) << "the next run remembers";
    EXPECT_EQ(FindComponent<game::LevelTimer>()->label->text.substr(0, 5), "0:02.");
}

// The keys of a preferences file, as stored on disk.
std::set<std::string> StoredKeys(const std::filesystem::path& dir) {
    std::ifstream in(dir / "prefs.json");
    std::set<std::string> keys;
    // A file that cannot be opened is not noticed by the stream; it is the parse that throws and
    // fails the test.
    const nlohmann::json stored = nlohmann::json::parse(in);
    for (const auto& [key, value] : stored.items()) keys.insert(key);
    return keys;
}

TEST_F(PlayRecordTest, ClearProgressAsksThenTakesTheLevelsWonAndTheRecordButNoSetting) {
    Start(1);
    RunTo(e->GetTime().time + 1);
    game::PlayerControls::player()->Kill();
    // Long enough to arrive on level 2, so that there is a record of a level that was entered but
    // not won as well.
    RunTo(e->GetTime().time + 3);  // won, and on to level 2
    ASSERT_EQ(e->ActiveSceneName(), "2");
    engine::Prefs& prefs = e->GetPrefs();
    // Written so that these keys are sure to be in the file; the value does not matter, as only
    // keys are compared.
    for (const std::string& key : {game::GameSettings::MUSIC_VOLUME_PROP, game::GameSettings::SMOOTH_MOTION_PROP,
                                   game::GameSettings::SHOW_TIMER_PROP, std::string("LANGUAGE")})
        prefs.SetInt(key, 1);
    // The relaunch puts the settings above on disk before the file is read. `prefs` belonged to
    // the old engine and must not be used after this.
    StartMenu("ru");
    const std::set<std::string> before = StoredKeys(userDir.Path());
    // Without these three the clearing below could pass with nothing there to clear.
    ASSERT_TRUE(before.count(LevelRecord::Key(1, LevelRecord::BEST_MS)));
    ASSERT_TRUE(before.count(LevelRecord::Key(2, LevelRecord::ATTEMPTS)));
    ASSERT_TRUE(before.count(game::LevelMaster::LAST_OPENED_LEVEL_PROP));
    std::set<std::string> settings;
    // What should survive is worked out from the file: all keys except the levels' records, which
    // start with LEVEL_, and the last opened level. A new setting is covered by itself, but one
    // named LEVEL_ would be taken for progress.
    for (const std::string& key : before)
        if (!key.starts_with("LEVEL_") && key != game::LevelMaster::LAST_OPENED_LEVEL_PROP) settings.insert(key);
    ASSERT_TRUE(settings.count("LANGUAGE"));

    // "Keep" leaves everything; "Clear" takes the progress and nothing else.
    Click("SettingsButton");
    Click("Clear progress");
    Click("Keep");
    EXPECT_EQ(StoredKeys(userDir.Path()), before);
    Click("Clear progress");
    Click("Clear");
    // Comparing the whole set catches both progress left behind and a setting lost. It is read
    // without a relaunch, so the clearing must reach the disk at once.
    EXPECT_EQ(StoredKeys(userDir.Path()), settings);
    Frame();
    ASSERT_EQ(e->ActiveSceneName(), "Menu");
    // Level 2 had been opened by the win; the question mark in place of its number shows it closed
    // again.
    EXPECT_EQ(Find("Level 2")->GetComponentInChildren<engine::Label>()->text, "?") << "the menu shows a fresh start";
}

}  // namespace
