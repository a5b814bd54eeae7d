// SPDX-License-Identifier: MIT
// The end of the game and the invisible character, on the real levels 21 and 22: winning the
// last level ends the game in its own scene, with a thank-you card 2 s later whose button is
// the one way on; in the ghost level the character is unseen and its dead body is not.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Prefs.h"
#include "engine/ui/UILayout.h"
#include "game/flow/EndOverlay.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;

const engine::Vec2 kScreen{1280, 720};  // the headless screen

std::vector<engine::ReplayEvent> SolutionOf(int level) {
    return engine::LoadReplayFile((kContent / "replays" / (std::to_string(level) + ".replay")).string());
}

bool Won() {
    const auto& gm = game::GameMaster::instance();
    return gm && gm->state == game::GameStates::WIN;
}

engine::SceneObject* FindByName(engine::SceneObject& o, const std::string& name) {
    if (o.name == name) return &o;
    for (const auto& child : o.Children())
        if (engine::SceneObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

engine::SceneObject* FindInScene(engine::Engine& e, const std::string& name) {
    for (const auto& root : e.AllRootObjects())
        if (engine::SceneObject* found = FindByName(*root, name)) return found;
    return nullptr;
}

class LastLevelsTest : public ::testing::Test {
protected:
    void Start(int level, std::vector<engine::ReplayEvent> events) {
        e = realcontent::MakeEngine(userDir.Path(), std::move(events));
        e->GetLog().SetEcho(false);
        e->GetLog().SetFile(LogPath().string());
        game::LevelMaster::LoadLevel(level);
        Frame();
        ASSERT_EQ(e->ActiveSceneName(), std::to_string(level));
    }
    void Frame() { e->RunFrame(kFrame); }
    double Now() const { return e->GetTime().time; }
    std::filesystem::path LogPath() const { return userDir.Path() / "log.txt"; }
    std::string LogText() const {
        std::ifstream in(LogPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
};

TEST_F(LastLevelsTest, WinningTheLastLevelEndsTheGameThereAndOnlyTheCardsButtonLeaves) {
    ASSERT_NO_FATAL_FAILURE(Start(22, SolutionOf(22)));
    engine::SceneObject* overlay = FindInScene(*e, "EndOverlay");
    ASSERT_TRUE(overlay && overlay->GetComponent<game::EndOverlay>());
    const engine::Ref<engine::SceneObject> panel = overlay->GetComponent<game::EndOverlay>()->panel;
    ASSERT_TRUE(panel);

    while (!Won() && Now() < 15) {
        EXPECT_FALSE(panel->ActiveInHierarchy()) << "the card shows before the win, at " << Now();
        Frame();
    }
    ASSERT_TRUE(Won());
    const double wonAt = Now();
    // What the log held before the win (the camera's device line): only what follows counts.
    const size_t logBefore = LogText().size();
    const auto logSinceWin = [&] { return LogText().substr(logBefore); };
    EXPECT_EQ(e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), 22);

    // Nothing yet for two seconds; then the log line and the card, in the same frame.
    while (Now() < wonAt + 2 - 1e-6) {
        EXPECT_FALSE(panel->ActiveInHierarchy()) << Now() - wonAt << " s after the win";
        EXPECT_EQ(logSinceWin(), "");
        Frame();
    }
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(logSinceWin(), "Gameover\n");

    // And so it stays: no scene is loaded by itself, the dead body lies behind the card.
    while (Now() < wonAt + 12) {
        ASSERT_FALSE(e->SceneLoadPending()) << "a scene load " << Now() - wonAt << " s after the win";
        Frame();
    }
    EXPECT_EQ(e->ActiveSceneName(), "22");
    EXPECT_EQ(logSinceWin(), "Gameover\n");
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_TRUE(FindInScene(*e, "DeadPlayer"));
    EXPECT_EQ(e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), 22);

    // The card's button, tapped where it shows on the screen, goes to the menu.
    engine::SceneObject* button = FindByName(*panel, "MenuButton");
    ASSERT_TRUE(button);
    const engine::Vec2 at = engine::LayoutRect(*button, kScreen).Center();
    std::ostringstream tap;
    tap << Now() + 0.1 << " tap " << at.x << " " << at.y << "\n";
    e->AdoptSystem(std::make_unique<engine::ReplayInput>(realcontent::Script(tap.str(), "tap")));
    for (int i = 0; i < 10 && e->ActiveSceneName() != "Menu"; ++i) Frame();
    EXPECT_EQ(e->ActiveSceneName(), "Menu");
    EXPECT_EQ(e->GetPrefs().GetInt(game::LevelMaster::LAST_OPENED_LEVEL_PROP), 22);
}

// Without a pointer: once the card shows, Escape (or Enter on its one button) goes to the
// menu; before it shows Escape is the level's pause as ever.
TEST_F(LastLevelsTest, EscapeOnTheEndCardGoesToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Start(22, SolutionOf(22)));
    while (!Won() && Now() < 15) Frame();
    ASSERT_TRUE(Won());
    const double wonAt = Now();
    while (Now() < wonAt + 2.2) Frame();
    std::ostringstream keys;
    keys << Now() + 0.1 << " key Escape down\n" << Now() + 0.2 << " key Escape up\n";
    e->AdoptSystem(std::make_unique<engine::ReplayInput>(realcontent::Script(keys.str(), "keys")));
    for (int i = 0; i < 15 && e->ActiveSceneName() != "Menu"; ++i) Frame();
    EXPECT_EQ(e->ActiveSceneName(), "Menu");
}

TEST_F(LastLevelsTest, TheGhostIsUnseenAndItsDeadBodyShows) {
    ASSERT_NO_FATAL_FAILURE(Start(21, SolutionOf(21)));
    Frame();
    const engine::Ref<game::PlayerControls> player = game::PlayerControls::player();
    ASSERT_TRUE(player);
    const auto sprites = player->Object().GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_FALSE(sprites.empty());
    for (const auto& sprite : sprites) EXPECT_EQ(sprite->color.a, 0) << sprite->Object().name;

    while (!Won() && Now() < 15) Frame();
    ASSERT_TRUE(Won());
    engine::SceneObject* body = FindInScene(*e, "DeadPlayer");
    ASSERT_TRUE(body);
    const auto bodySprites = body->GetComponentsInChildren<engine::SpriteRenderer>(true);
    ASSERT_FALSE(bodySprites.empty());
    for (const auto& sprite : bodySprites) EXPECT_GT(sprite->color.a, 0.9f) << sprite->Object().name;
}

}  // namespace
