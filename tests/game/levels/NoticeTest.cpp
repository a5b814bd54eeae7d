// SPDX-License-Identifier: MIT
// What a player in a window is told that standard error alone used to say: a save that
// failed, once a run, and a level whose file cannot be opened, on the real content.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelButton.h"
#include "game/flow/NoticeBoard.h"
#include "game/flow/PlayerControls.h"
#include "support/InputFeed.h"
#include "support/Keyboard.h"
#include "support/TempDir.h"
#include "support/WritesRefused.h"

namespace {

using realcontent::kFrame;
using Feed = testsupport::InputFeed;

// Queued input, notices and scene changes take effect only as frames run, so the tests step here
// between an action and its check.
void Frames(engine::Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
}

// The text of the notice on screen; empty when none is shown.
std::string Notice(engine::Engine& e) {
    // The search takes in inactive objects, so a hidden board is found and gives an empty text.
    // Only the first board counts.
    for (auto& root : e.AllRootObjects())
        for (auto& board : root->GetComponentsInChildren<game::NoticeBoard>(true))
            return board->card->ActiveInHierarchy() ? board->label->text : std::string();
    // A missing board fails the test here; otherwise the empty text would pass for "no notice
    // shown".
    ADD_FAILURE() << "no notice board in " << e.ActiveSceneName();
    return "";
}

// Level 1 is won by walking right into the spikes.
void WinLevel1(engine::Engine& e, Feed& feed) {
    e.LoadSceneNow("1");
    Frames(e, 2);
    // Shared by both queued lambdas: the one that lets the key go runs in a frame after this
    // function has returned.
    auto keyboard = std::make_shared<testsupport::Keyboard>();
    feed.next.push_back([keyboard](engine::Input& in) { keyboard->Set(in, engine::Key::Right, true); });
    // Stops after 300 frames, so a level that is never won fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 300 && game::GameMaster::instance()->state != game::GameStates::WIN; ++i) Frames(e, 1);
    feed.next.push_back([keyboard](engine::Input& in) { keyboard->Set(in, engine::Key::Right, false); });
    ASSERT_EQ(game::GameMaster::instance()->state, game::GameStates::WIN);
}

TEST(Notice, AFailedSaveIsToldOnScreenOncePerRunInEitherLanguage) {
    // The language is the stored number as it goes into the JSON text; told is the exact notice
    // expected in it.
    struct Case {
        const char* language;
        const char* told;
    };
    const Case cases[] = {
        {"0", "Progress could not be saved: is the disk full or read-only?"},
        {"1", "Не удалось сохранить прогресс: диск полон или защищён от записи?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A new folder and a new engine for each language, so each case is a run in which nothing
        // has been told yet.
        testsupport::TempDir user;
        // Written before the engine is made, so the run starts in this language. The temporary
        // stream closes at the end of the statement, which leaves the file complete.
        std::ofstream(user / "prefs.json") << "{\"LANGUAGE\": " << c.language << "}";
        auto e = realcontent::MakeEngine(user.Path());
        // The engine owns the feed, so the reference is good only as long as e lives.
        Feed& feed = e->AdoptSystem(std::make_unique<Feed>());
        e->LoadSceneNow("Menu");
        Frames(*e, 2);
        EXPECT_EQ(Notice(*e), "") << "nothing to tell";

        std::string said;
        {
            // Writes are refused until the end of this block, so what was said has to be copied
            // out before it closes.
            testsupport::WritesRefused full;  // the disk fills up during the level
            WinLevel1(*e, feed);
            said = full.Said();
        }
        EXPECT_NE(said.find("cannot save preferences"), std::string::npos) << said;
        Frames(*e, 1);
        EXPECT_EQ(Notice(*e), c.told);
        // Into the next level and on: the notice is the game's, not the scene's.
        for (int i = 0; i < 200 && e->ActiveSceneName() != "2"; ++i) Frames(*e, 1);
        ASSERT_EQ(e->ActiveSceneName(), "2");
        EXPECT_EQ(Notice(*e), c.told);
        // The notice has already been up through the change of level, so its full time counted
        // from here is sure to outlast it.
        Frames(*e, static_cast<int>(game::NoticeBoard::kShowFor / kFrame));
        EXPECT_EQ(Notice(*e), "") << "gone after a few seconds";

        // Saved again, then failing again: the player has been told in this run.
        e->GetPrefs().SetInt("NOTICE_TEST", 1);
        // No frame runs between the two calls: setting a value tries the save itself, and one
        // success ends the failing state.
        EXPECT_FALSE(e->GetPrefs().SaveFailing());
        {
            testsupport::WritesRefused full;
            e->GetPrefs().SetInt("NOTICE_TEST", 2);
            EXPECT_TRUE(e->GetPrefs().SaveFailing());
        }
        // Time enough for a notice to show, since the first failure needed a single frame.
        Frames(*e, 2);
        EXPECT_EQ(Notice(*e), "") << "once a run";
    }
}

TEST(Notice, ALevelWhoseFileIsBrokenSaysSoWhenItsButtonIsTapped) {
    // The content is copied so that one level can be broken without touching the real files.
    testsupport::TempDir data, user;
    std::filesystem::copy(realcontent::kContent, data / "content", std::filesystem::copy_options::recursive);
    // Cut off inside the array, so the parser meets the end of the file too early.
    std::ofstream(data / "content/scenes/3.json") << R"({"objects": [)";
    // With progress up to level 22 the button of level 3 is unlocked; a locked one would shake and
    // load nothing.
    std::ofstream(user / "prefs.json") << R"({"LAST_OPENED_LEVEL": 22})";
    app::Options o;
    o.dataDir = (data / "content").string();
    o.userDir = user.Path().string();
    std::unique_ptr<engine::Engine> e = app::CreateEngine(o);
    e->SetDeterministicLoads(true);
    Feed& feed = e->AdoptSystem(std::make_unique<Feed>());
    engine::InstallHeadlessSystems(*e);
    app::TellLoadFailures(*e);
    e->LoadSceneNow("Menu");
    Frames(*e, 2);

    engine::SceneObject* button = nullptr;
    for (auto& root : e->AllRootObjects())
        for (auto& b : root->GetComponentsInChildren<game::LevelButton>())
            if (b->level == 3) button = &b->Object();
    ASSERT_NE(button, nullptr);
    // The centre of the button in pixels at the current screen size, so the tap goes the way of a
    // real pointer instead of calling Click.
    const engine::Vec2 at = engine::LayoutRect(*button, engine::GraphicsDevice::Of(*e).ScreenSize()).Center();
    // Capture starts before the tap and ends before the first check, so it holds just what these
    // frames print.
    testing::internal::CaptureStderr();
    feed.next.push_back([at](engine::Input& in) {
        in.PendingPointers().push_back({engine::PointerInput::Phase::Down, 0, at});
        in.PendingPointers().push_back({engine::PointerInput::Phase::Up, 0, at});
    });
    Frames(*e, 3);
    const std::string said = testing::internal::GetCapturedStderr();

    // A load that fails leaves the player in the menu, where the notice can be read.
    EXPECT_EQ(e->ActiveSceneName(), "Menu");
    // The player is told the level's number; the scene, the path and the parser's reason go to
    // standard error.
    EXPECT_EQ(Notice(*e), "Level 3 cannot be opened: its file is damaged.");
    EXPECT_NE(said.find("scene '3' cannot be loaded: content/scenes/3.json: broken JSON"), std::string::npos) << said;
}

}  // namespace
