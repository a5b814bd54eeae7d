// SPDX-License-Identifier: MIT
// The easy ways past a level's idea must fail: each case plays a short script on the real
// content that opens a door the way a hurried player would try it (or, in a level without a
// door, takes the character where it would try the danger from), and the character must
// still be alive and the level unwon at the end.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/tiles/Door.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;

struct Shortcut {
    int level;
    const char* name;
    const char* script;  // a replay
    double seconds;      // how long to watch
};

void PrintTo(const Shortcut& s, std::ostream* os) { *os << "level " << s.level << ": " << s.name; }

const Shortcut kShortcuts[] = {
    // The door opens for as long as the finger is down: a tap is not enough.
    {10, "TapTheButtonThenWalk", "0.5 tap 951 360\n0.6 hold Right\n", 5},
};

class LevelShortcutTest : public ::testing::TestWithParam<Shortcut> {
protected:
    testsupport::TempDir userDir;
};

bool AnyDoorOpen(const engine::Engine& e) {
    for (const auto& root : e.AllRootObjects())
        for (const auto& door : root->GetComponentsInChildren<game::Door>(true))
            if (door->isOpen()) return true;
    return false;
}

TEST_P(LevelShortcutTest, OpensTheDoorButDoesNotWin) {
    const Shortcut& s = GetParam();
    std::unique_ptr<engine::Engine> e = realcontent::MakeEngine(userDir.Path(), realcontent::Script(s.script, s.name));
    game::LevelMaster::LoadLevel(s.level);
    e->RunFrame(kFrame);
    ASSERT_EQ(e->ActiveSceneName(), std::to_string(s.level));

    // Watched every frame: a won level moves on to the next one two seconds later.
    bool opened = false, won = false, died = false;
    while (e->GetTime().time < s.seconds) {
        e->RunFrame(kFrame);
        opened = opened || AnyDoorOpen(*e);
        const auto& gm = game::GameMaster::instance();
        won = won || (gm && gm->state == game::GameStates::WIN);
        died = died || !game::PlayerControls::player();
    }
    // Else the script missed the button and proves nothing.
    EXPECT_TRUE(opened) << "the door never opened";
    EXPECT_FALSE(won);
    EXPECT_FALSE(died) << "the character died";
    EXPECT_EQ(e->ActiveSceneName(), std::to_string(s.level));
    EXPECT_FALSE(AnyDoorOpen(*e)) << "the door is still open at the end";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelShortcutTest, ::testing::ValuesIn(kShortcuts),
                         [](const auto& p) {
                             return "Level" + std::to_string(p.param.level) + "_" + p.param.name;
                         });

// --- shortcuts to a spot -----------------------------------------------------------------
// Levels without a door: each script takes the character to the spot a hurried player would
// try the danger from, and it must not reach it there.

struct SpotShortcut {
    int level;
    const char* name;
    const char* script;  // a replay
    double seconds;      // how long to watch
    float spotX;         // the character must pass within half a unit of this x ...
    float belowY;        // ... with its centre below this y, or the script proves nothing
};

void PrintTo(const SpotShortcut& s, std::ostream* os) { *os << "level " << s.level << ": " << s.name; }

const SpotShortcut kSpotShortcuts[] = {
    // Level 7: the longest jump there is, from the pit's very edge, without the bridge: it
    // comes down in the pit, by its far wall.
    {7, "JumpThePit", "0.50 hold Right\n0.88 press Jump\n2.50 release Right\n", 4, 4.0f, -4.5f},
    // Level 13: the crosshair dragged onto Splat before the scope is taken does nothing;
    // nor does keeping right and jumping at the wall in front of the scope.
    {13, "DragOntoSplatBeforeTheScope",
     "0.50 down 640 180\n0.60 drag 620 350\n0.70 drag 590 500\n0.80 drag 584 529\n1.10 up 584 529\n", 3, -1.0f, -2.0f},
    {13, "KeepRightAndJumpAtTheWall",
     "0.3 hold Right\n0.9 press Jump\n1.5 press Jump\n2.1 press Jump\n2.7 press Jump\n3.3 release Right\n", 4, 3.1f,
     -1.0f},
    // Level 16: up the steps holding Right, and on jumping at the top: the shaft's right wall
    // sends every jump straight back down; the pit is over the wall on the left.
    {16, "KeepRightAndJumpAtTheTop",
     "0.50 hold Right\n0.80 press Jump\n2.00 press Jump\n3.00 press Jump\n4.20 press Jump\n5.40 press Jump\n"
     "6.80 press Jump\n8.20 press Jump\n9.60 press Jump\n11.00 press Jump\n12.40 press Jump\n13.80 release Right\n",
     15, 0.0f, 7.5f},
    // Over the deck into the sea, along the bed to the far shore's edge, and jump at the
    // wheel beyond it: the shore is two tiles up and the wheel out of reach.
    {19, "JumpAtTheWheelFromTheSeaBed",
     "0.3 hold Right\n1.0 press Jump\n3.6 press Jump\n4.2 press Jump\n4.8 press Jump\n5.4 press Jump\n", 6.5, 5.0f,
     -4.5f},
    // Aboard and off the deck's far end with the longest leap, without the stepping stones.
    {19, "LeapFromTheDeck",
     "0.70 hold Right\n1.00 press Jump\n1.75 press Jump\n1.85 press Jump\n1.95 press Jump\n2.05 press Jump\n", 5, 1.5f,
     -1.0f},
    // In the dark, keep right and jump: up the stair, over its top and on to the right wall.
    {20, "KeepRightAndJump",
     "0.3 hold Right\n0.5 press Jump\n0.9 press Jump\n1.3 press Jump\n1.7 press Jump\n2.1 press Jump\n"
     "2.5 press Jump\n2.9 press Jump\n3.3 press Jump\n3.7 press Jump\n",
     7, 7.0f, -2.0f},
    // The invisible Splat does the same: up both steps and on to the right wall.
    {21, "KeepRightAndJump",
     "0.3 hold Right\n0.5 press Jump\n0.9 press Jump\n1.3 press Jump\n1.7 press Jump\n2.1 press Jump\n"
     "2.5 press Jump\n2.9 press Jump\n3.3 press Jump\n3.7 press Jump\n",
     7, 7.0f, -2.0f},
    // The finale: the crate onto the warm button, through the door and the wormhole, and on
    // over the gold button to the pillar without stopping.
    {22, "WalkOnOverTheGoldButton", "0.3 hold Left\n1.5 release Left\n1.6 hold Right\n", 6, 5.0f, -2.0f},
    // The ghost with the rifle: up onto the shelf, into the scope, and the crosshair put on
    // the sky instead of on the unseen Splat.
    {21, "AimAtTheSkyNotAtSplat",
     "0.3 hold Right\n2.75 press Jump\n3.55 press Jump\n3.80 release Right\n4.20 hold Left\n4.20 press Jump\n"
     "5.45 release Left\n5.80 down 640 200\n6.00 up 640 200\n",
     8, -2.0f, 0.5f},
};

class LevelSpotShortcutTest : public ::testing::TestWithParam<SpotShortcut> {
protected:
    testsupport::TempDir userDir;
};

TEST_P(LevelSpotShortcutTest, ReachesTheSpotButDoesNotWin) {
    const SpotShortcut& s = GetParam();
    std::unique_ptr<engine::Engine> e = realcontent::MakeEngine(userDir.Path(), realcontent::Script(s.script, s.name));
    game::LevelMaster::LoadLevel(s.level);
    e->RunFrame(kFrame);
    ASSERT_EQ(e->ActiveSceneName(), std::to_string(s.level));

    bool reached = false, won = false, died = false;
    while (e->GetTime().time < s.seconds) {
        e->RunFrame(kFrame);
        if (const auto& player = game::PlayerControls::player()) {
            const engine::Vec3 p = player->transform().Position();
            reached = reached || (std::fabs(p.x - s.spotX) < 0.5f && p.y < s.belowY);
        } else {
            died = true;
        }
        const auto& gm = game::GameMaster::instance();
        won = won || (gm && gm->state == game::GameStates::WIN);
    }
    EXPECT_TRUE(reached) << "the character never got to the spot";
    EXPECT_FALSE(won);
    EXPECT_FALSE(died) << "the character died";
    EXPECT_EQ(e->ActiveSceneName(), std::to_string(s.level));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSpotShortcutTest, ::testing::ValuesIn(kSpotShortcuts),
                         [](const auto& p) {
                             return "Level" + std::to_string(p.param.level) + "_" + p.param.name;
                         });

}  // namespace
