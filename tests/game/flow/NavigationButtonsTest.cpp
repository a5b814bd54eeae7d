// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/flow/LevelButton.h"

using game::LevelMaster;

namespace {

// The menu: a LevelMaster object (it reads the stored progress first), a canvas with the
// 22 level buttons (image and button on the object, the number's label on a child), and
// a clear-preferences button.
class NavigationButtonsTest : public flowtest::FlowTest {
protected:
    NavigationButtonsTest() {
        // Both files hold the same empty picture, since the tests tell the sprites apart by path
        // alone.
        const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)";
        dir.Write("sprites/open.svg", svg);
        dir.Write("sprites/close.svg", svg);
        std::string levelButtons;
        // Level n becomes child n - 1 of the canvas, and Entry relies on that order. The comma
        // goes before each item but the first, as JSON allows none at the end of a list.
        for (int level = 1; level <= 22; ++level) {
            levelButtons += std::string(level > 1 ? "," : "") + R"({"name": "Level )" + std::to_string(level) +
                       R"(", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button"},
                         {"type": "LevelButton", "level": )" + std::to_string(level) + R"(,
                          "openSprite": "sprites/open.svg", "closeSprite": "sprites/close.svg"}],
                       "children": [{"name": "Number", "components": [{"type": "UIRect"},
                                                                      {"type": "Label", "text": "0"}]}]})";
        }
        // "Clear" follows the level buttons, so it does not shift their indices and can be found
        // as the last child.
        WriteScene("Menu", R"({"objects": [
          {"name": "Levels", "components": [{"type": "LevelMaster"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + levelButtons + R"(,
            {"name": "Clear", "components": [{"type": "UIRect"}, {"type": "Button"},
                                             {"type": "ClearPrefsButton"}]}]}]})");
    }
    // Looks the canvas up at each call, because loading the menu again creates new objects; do not
    // keep the reference across a load. The level is not checked: 0 would turn into a huge index.
    engine::SceneObject& Entry(int level) {
        for (auto& root : engine->AllRootObjects())
            if (root->name == "Canvas") return *root->Children()[static_cast<size_t>(level - 1)];
        throw std::runtime_error("no canvas");
    }
    std::string Text(int level) { return Entry(level).Children()[0]->GetComponent<engine::Label>()->text; }
    // A missing sprite reads as "none", so it fails a comparison with a readable text instead of
    // following a null reference.
    std::string SpritePath(int level) {
        auto sprite = Entry(level).GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->path : "none";
    }
    bool Clickable(int level) { return Entry(level).GetComponent<engine::Button>()->interactable; }
};

}  // namespace

TEST_F(NavigationButtonsTest, LevelButtonsShowCompletedOpenAndLockedLevels) {
    // With 4 won, levels 1 to 4 are completed, 5 is open and 6 onwards are locked. With 0 only
    // level 1 is open, and with 22 nothing is locked. Open and locked levels share a sprite, so
    // only the text and the clickable state tell them apart.
    for (int won : {0, 4, 22}) {
        SCOPED_TRACE(testing::Message() << "progress " << won);
        // Stored before the load, because the scene's LevelMaster reads it while the menu starts.
        Prefs().SetInt("LAST_OPENED_LEVEL", won);
        engine->LoadSceneNow("Menu");
        Frames(1);
        for (int level = 1; level <= 22; ++level) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            const bool completed = level <= won;
            const bool locked = level > won + 1;
            EXPECT_EQ(Text(level), locked ? "?" : std::to_string(level));
            EXPECT_EQ(SpritePath(level), completed ? "sprites/open.svg" : "sprites/close.svg");
            EXPECT_EQ(Clickable(level), !locked);
        }
    }
}

TEST_F(NavigationButtonsTest, TappingAnOpenLevelLoadsItAndALockedOneDoesNothing) {
    WriteLevel("5");
    Prefs().SetInt("LAST_OPENED_LEVEL", 4);
    engine->LoadSceneNow("Menu");
    Frames(1);
    // With 4 levels won, level 5 is the furthest one open, so 6 is the first locked button.
    Entry(6).GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_TRUE(Analytics().Events().empty());
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");

    // The event and the current level are checked before the next frame, as the click sets both at
    // once; the scene itself changes in that frame.
    Entry(5).GetComponent<engine::Button>()->Click();
    EXPECT_EQ(EventLevels("LoadLevel"), std::vector<int>{5});
    EXPECT_EQ(LevelMaster::currentLevel(), 5);
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "5");
}

TEST_F(NavigationButtonsTest, TheLookIsTakenOnceWhenTheMenuStarts) {
    Prefs().SetInt("LAST_OPENED_LEVEL", 2);
    engine->LoadSceneNow("Menu");
    Frames(1);
    LevelMaster::lastOpenedLevel() = 10;  // a win later on does not refresh this menu
    Frames(2);
    // With 2 won, level 5 is locked. Had the menu followed the change to 10, its label would now
    // read "5".
    EXPECT_EQ(Text(5), "?");
    EXPECT_EQ(Text(3), "3");
}

TEST_F(NavigationButtonsTest, ClearPrefsButtonRemovesItselfAndKeepsThePreferences) {
    Prefs().SetInt("LAST_OPENED_LEVEL", 9);
    Prefs().SetInt("LANGUAGE", 1);
    engine->LoadSceneNow("Menu");
    bool seen = false;
    for (auto& root : engine->AllRootObjects())
        if (root->name == "Canvas") seen = root->Children().back()->name == "Clear";
    EXPECT_TRUE(seen) << "there for the rest of the frame it was created in";
    Frames(1);
    for (auto& root : engine->AllRootObjects())
        if (root->name == "Canvas") {
            // The level buttons are still there, so the list is not empty and its last child is
            // now that of level 22.
            EXPECT_NE(root->Children().back()->name, "Clear");
        }
    EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 9);
    EXPECT_EQ(Prefs().GetInt("LANGUAGE"), 1);
}

TEST_F(NavigationButtonsTest, RestartAndMenuButtonsWorkFromContentClicks) {
    // Each onClick entry names a component on the button's own object and the operation to call on
    // it, so the clicks below test the link made in content.
    WriteLevel("7", "[0, 0.6]", R"(, {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Restart", "components": [{"type": "UIRect"}, {"type": "RestartButton"},
          {"type": "Button", "onClick": [{"component": "RestartButton", "operation": "OnClick"}]}]},
        {"name": "Back", "components": [{"type": "UIRect"}, {"type": "MenuButton"},
          {"type": "Button", "onClick": [{"component": "MenuButton", "operation": "OnClick"}]}]}]})");
    // LoadLevel rather than LoadSceneNow, because it also makes 7 the current level, which the
    // restart event has to report.
    LevelMaster::LoadLevel(7);
    Frames(5);
    // Drops the LoadLevel event, so that the comparison below sees the restart's event alone.
    Analytics().Clear();
    // Searched for at each call: the restart builds the scene anew, and a reference taken before
    // it would belong to the old HUD.
    auto hud = [&]() -> engine::SceneObject& {
        for (auto& root : engine->AllRootObjects())
            if (root->name == "HUD") return *root;
        throw std::runtime_error("no HUD");
    };
    // Kept to compare with the character after the restart; the scene name and the level number
    // stay the same and could not show that a reload took place.
    engine::Ref<game::PlayerControls> before = Player();
    hud().Children()[0]->GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_EQ(Analytics().Events(), (std::vector<engine::MemoryAnalytics::Event>{{"Restart", {{"Level", 7}}}}));
    EXPECT_EQ(engine->ActiveSceneName(), "7");
    EXPECT_TRUE(Player());
    EXPECT_FALSE(Player() == before) << "created anew";
    EXPECT_EQ(LevelMaster::currentLevel(), 7);

    hud().Children()[1]->GetComponent<engine::Button>()->Click();
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
    EXPECT_EQ(Analytics().Events().size(), 1u) << "no event for the menu";
}
