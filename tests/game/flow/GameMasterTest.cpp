// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/render/ParticleEffect.h"
#include "game/flow/MenuButton.h"
#include "game/flow/RestartButton.h"

using game::GameMaster;
using game::GameStates;
using game::LevelMaster;

namespace {

// Runs small level scenes frame by frame and checks how the level's controller spawns the
// character, notices its death and moves on. A test writes its scenes, starts one with PlayLevel
// or LoadSceneNow, then steps whole frames, because the controller reacts inside a frame: a Kill
// made between frames shows as WIN after the next one. Progress is stored at that moment, while
// the next level is requested 2 s later, which at 1/30 s a frame is 60 frames. Tests that compare
// log text call CaptureLog before they start the level.
class GameMasterTest : public flowtest::FlowTest {
protected:
    // Starts level `n` the way the game does (LoadLevel, then the scene switch) and runs
    // its first frame.
    void PlayLevel(int n) {
        // LoadLevel only requests the scene. The single frame makes the switch and also spawns the
        // character, so Player() can be checked right after it.
        LevelMaster::LoadLevel(n);
        Frames(1);
        ASSERT_EQ(engine->ActiveSceneName(), std::to_string(n));
        ASSERT_TRUE(Player());
        // Drops the events recorded while the level started, so a test that expects one LoadLevel
        // event, or none, counts just what happens afterwards.
        Analytics().Clear();
    }
    // Kills the character between frames; the level controller sees it in the next frame.
    void KillAndSeeWin() {
        Player()->Kill();
        Frames(1);
        ASSERT_EQ(GameMaster::instance()->state, GameStates::WIN);
    }
    // Returns the whole log file, or an empty string when the file is empty or cannot be opened,
    // so a check for no output holds in both cases.
    std::string LogText() {
        std::ifstream in(logFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void CaptureLog() {
        logFile = (dir.Path() / "game.log").string();
        engine->GetLog().SetEcho(false);
        engine->GetLog().SetFile(logFile);
    }
    std::string logFile;
};

}  // namespace

TEST_F(GameMasterTest, SpawnsTheCharacterAtTheSpawnPointBeforeTheFirstFrame) {
    // The spawn point is a turned child of a moved parent, so its local position alone would give
    // (1, 1). Its world position is (2, 3) + (1, 1) = (3, 4), and the 30 degrees come from the
    // child.
    WriteScene("1", R"({"objects": [
      {"name": "GameMaster", "components": [{"type": "GameMaster", "playerPrefab": "Player",
                                             "playerSpawnPoint": "#spawn"}]},
      {"name": "Holder", "position": [2, 3], "children": [
        {"name": "Spawn", "id": "spawn", "position": [1, 1], "rotation": 30}]}]})");
    Prefs().SetInt("MENU_BUTTON", 1);
    engine->LoadSceneNow("1");
    auto gm = GameMaster::instance();
    ASSERT_TRUE(gm);
    EXPECT_EQ(Prefs().GetInt("MENU_BUTTON"), 0) << "cleared at creation";
    EXPECT_EQ(gm->state, GameStates::START);
    // Loading creates the controller but leaves its state at START; the character comes with the
    // first frame.
    EXPECT_FALSE(Player());

    engine->RunFrame(0.001f);  // no physics step yet: the character is where it was made
    ASSERT_TRUE(Player());
    EXPECT_EQ(gm->state, GameStates::PLAY);
    ASSERT_EQ(gm->playersList.size(), 1u);
    EXPECT_TRUE(gm->playersList[0] == Player());
    engine::SceneObject& o = Player()->Object();
    EXPECT_EQ(o.Parent(), nullptr) << "a root of the scene";
    EXPECT_NEAR(o.transform.Position().x, 3, 1e-5f);
    EXPECT_NEAR(o.transform.Position().y, 4, 1e-5f);
    EXPECT_NEAR(o.transform.Rotation(), 30, 1e-4f);
    EXPECT_FALSE(gm->invis);
    EXPECT_EQ(o.Children()[0]->GetComponent<engine::SpriteRenderer>()->color, engine::Color{}) << "visible";
}

TEST_F(GameMasterTest, ASecondControllerRemovesItselfAndStillClearsTheMenuFlag) {
    WriteScene("1", R"({"objects": [
      {"name": "First", "components": [{"type": "GameMaster", "playerPrefab": "Player", "playerSpawnPoint": "#spawn"}]},
      {"name": "Second", "components": [{"type": "GameMaster", "playerPrefab": "Player",
                                         "playerSpawnPoint": "#spawn"}]},
      {"name": "Spawn", "id": "spawn"}]})");
    Prefs().SetInt("MENU_BUTTON", 1);
    engine->LoadSceneNow("1");
    EXPECT_EQ(Prefs().GetInt("MENU_BUTTON"), 0);
    // The extra controller is gone as soon as the load returns, before a frame has run.
    EXPECT_EQ(CountRoots("Second"), 0);
    EXPECT_EQ(GameMaster::instance()->Object().name, "First");
    Frames(3);
    EXPECT_EQ(CountRoots("Player"), 1) << "only the registered controller spawns";
}

TEST_F(GameMasterTest, InvisibleLevelHidesTheCharacterButNotItsDeadBody) {
    WriteLevel("1", "[0, 0.6]", "", R"(, "invis": true)");
    engine->LoadSceneNow("1");
    Frames(1);
    engine::SceneObject& o = Player()->Object();
    for (auto& child : o.Children()) {
        EXPECT_EQ(child->GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 0, 0})) << child->name;
        // Look has no particle effect and stays active with a fully transparent colour; Dust has
        // one and is switched off as well.
        EXPECT_EQ(child->ActiveSelf(), !child->GetComponent<engine::ParticleEffect>()) << child->name;
    }
    // It still walks and dies as usual.
    Frames(10);
    // The ten frames let the character drop from its spawn height of 0.6 to rest at 0.5 on the
    // floor. Hold lasts until released, so the next ten frames, a third of a second, must carry it
    // more than 1 unit.
    const float x = Player()->Object().transform.Position().x;
    Hold("Right");
    Frames(10);
    EXPECT_GT(Player()->Object().transform.Position().x, x + 1);
    Player()->Kill();
    Frames(1);
    for (auto& root : engine->AllRootObjects())
        if (root->name == "DeadPlayer") {
            EXPECT_EQ(root->GetComponent<engine::SpriteRenderer>()->color, engine::Color{}) << "the body shows";
        }
    // Without a body the loop above would check nothing, so the count is what proves that one was
    // made.
    EXPECT_EQ(CountRoots("DeadPlayer"), 1);
}

TEST_F(GameMasterTest, WinStoresProgressAtOnceAndLoadsTheNextLevelTwoSecondsLater) {
    WriteLevel("3");
    WriteLevel("4");
    PlayLevel(3);
    Frames(5);
    Player()->Kill();
    EXPECT_EQ(GameMaster::instance()->state, GameStates::PLAY);
    Frames(1);  // the controller's frame step sees the dead character
    EXPECT_EQ(GameMaster::instance()->state, GameStates::WIN);
    EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 3) << "in the same frame";
    EXPECT_EQ(LevelMaster::lastOpenedLevel(), 3);

    Frames(59);  // 59 frames of 1/30 s: just short of 2 s
    EXPECT_TRUE(EventLevels("LoadLevel").empty());
    EXPECT_FALSE(engine->SceneLoadPending());
    Frames(1);
    EXPECT_EQ(EventLevels("LoadLevel"), std::vector<int>{4});
    EXPECT_EQ(engine->PendingSceneName(), "4");
    EXPECT_EQ(LevelMaster::currentLevel(), 4);
    EXPECT_EQ(engine->ActiveSceneName(), "3") << "the old scene runs until the new one is ready";
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "4");
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->killed);
    EXPECT_EQ(GameMaster::instance()->state, GameStates::PLAY);
    // Three seconds outlast the 2 s delay, so a second load from the same win would show up here.
    Frames(90);
    EXPECT_EQ(EventLevels("LoadLevel"), std::vector<int>{4}) << "one win, one load";
}

TEST_F(GameMasterTest, RestartOrMenuWithinTwoSecondsOfTheWinLoadsNoNextLevel) {
    WriteLevel("7");
    WriteLevel("8");
    WriteScene("Menu", R"({"objects": [{"name": "Levels", "components": [{"type": "LevelMaster"}]}]})");
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "menu");
        // Both passes share one engine, so stored progress and events from the first would
        // otherwise satisfy or spoil the checks of the second.
        Prefs().DeleteAll();
        Analytics().Clear();
        PlayLevel(7);
        KillAndSeeWin();
        // 1.9 s is 57 frames and the next level is due after 60, so the click comes just before it
        // and leaving the scene must end the wait.
        Seconds(1.9);
        auto ui = engine->CreateObject("UI");
        if (restart)
            ui->AddComponent<game::RestartButton>()->OnClick();
        else
            ui->AddComponent<game::MenuButton>()->OnClick();
        Frames(1);
        EXPECT_EQ(engine->ActiveSceneName(), restart ? "7" : "Menu");
        EXPECT_EQ(EventLevels("Restart"), restart ? std::vector<int>{7} : std::vector<int>{});
        Seconds(3);
        EXPECT_TRUE(EventLevels("LoadLevel").empty());
        EXPECT_EQ(engine->ActiveSceneName(), restart ? "7" : "Menu");
        EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 7) << "stored before leaving";
        EXPECT_EQ(LevelMaster::currentLevel(), 7);
        if (restart) {
            ASSERT_TRUE(Player()) << "a new character";
            EXPECT_FALSE(Player()->killed);
            EXPECT_EQ(GameMaster::instance()->state, GameStates::PLAY);
        }
    }
}

TEST_F(GameMasterTest, WinningTheLastLevelLogsGameoverAndStays) {
    CaptureLog();
    WriteLevel("22");
    PlayLevel(22);
    KillAndSeeWin();
    EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 22);
    Seconds(1.9);
    EXPECT_EQ(LogText(), "");
    Seconds(0.2);
    EXPECT_EQ(LogText(), "Gameover\n");
    EXPECT_FALSE(engine->SceneLoadPending());
    Seconds(3);
    EXPECT_EQ(LogText(), "Gameover\n");
    EXPECT_EQ(engine->ActiveSceneName(), "22");
    EXPECT_TRUE(EventLevels("LoadLevel").empty());
    EXPECT_EQ(GameMaster::instance()->state, GameStates::WIN);
}

TEST_F(GameMasterTest, ACharacterThatGivesWayIsNotListed) {
    // A character placed in the scene itself is alive when the controller spawns its own,
    // which removes itself at once; the list must not hold that removed newcomer.
    WriteLevel("1", "[3, 0.6]", R"(, {"template": "Player", "name": "Placed", "position": [-3, 0.6]})");
    engine->LoadSceneNow("1");
    Frames(3);
    // The placed character isn't listed either, and an empty list doesn't count as a win: the
    // state stays PLAY.
    EXPECT_TRUE(GameMaster::instance()->playersList.empty());
    EXPECT_EQ(GameMaster::instance()->state, GameStates::PLAY);
    ASSERT_TRUE(Player());
    EXPECT_EQ(Player()->Object().name, "Placed");
    EXPECT_EQ(CountRoots("Player"), 0);
}

TEST_F(GameMasterTest, ALevelWithoutSpawnPointNeverStartsAndTheCurrentOnePlaysOn) {
    // As in a window: a scene that cannot be loaded is reported, and play goes on.
    std::vector<std::string> failures;
    engine->SetLoadFailedHandler([&](const std::string& scene, const std::exception& e) {
        failures.push_back(scene + " | " + e.what());
    });
    WriteLevel("1");
    WriteScene("2", R"({"objects": [{"name": "GameMaster", "components": [{"type": "GameMaster",
                                                                           "playerPrefab": "Player"}]}]})");
    PlayLevel(1);
    LevelMaster::LoadLevel(2);
    // Several frames show that the failed load is reported once and not tried again.
    Frames(3);
    ASSERT_EQ(failures.size(), 1u);
    // The path starts with the name of the test's content folder, asked for at run time; the rest
    // names the object, its component and the setting.
    EXPECT_EQ(failures[0], "2 | " + dir.Path().filename().string() +
                               "/scenes/2.json: objects/GameMaster (GameMaster).playerSpawnPoint: required setting not given");
    EXPECT_EQ(engine->ActiveSceneName(), "1");
    EXPECT_FALSE(engine->SceneLoadPending());
    ASSERT_TRUE(Player()) << "the character of level 1 is still there";
    EXPECT_EQ(GameMaster::instance()->state, GameStates::PLAY);
    Player()->Kill();
    Frames(1);
    EXPECT_EQ(GameMaster::instance()->state, GameStates::WIN) << "level 1 is still played";
}
