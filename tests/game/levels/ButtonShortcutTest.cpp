// SPDX-License-Identifier: MIT
// Ways around a level's idea that must not win it, played on the real content: each case
// presses the level's button on the way (so the script did reach it) and must leave the
// character alive and the level unwon.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/tiles/ButtonTile.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;

struct Shortcut {
    const char* name;
    int level;
    const char* script;  // replay lines
    double seconds;      // how long to play
};

void PrintTo(const Shortcut& s, std::ostream* os) { *os << s.name; }

const Shortcut kShortcuts[] = {
    // Level 6: over the crate and down into the dip onto the button, then out towards the
    // block. Out at once, the hatch comes back under the falling block; later, the block is
    // down first. Pushing the crate in and staying by the dip lets the block fall on nothing.
    {"Level6StepOffTheButtonAtOnce", 6,
     "0.50 hold Left\n1.30 press Jump\n3.00 release Left\n3.25 hold Right\n3.25 press Jump\n3.95 release Right\n", 6},
    {"Level6RunUnderTheBlockAfterPressingIt", 6,
     "0.50 hold Left\n1.30 press Jump\n3.00 release Left\n3.70 hold Right\n3.70 press Jump\n4.30 release Right\n", 6},
    {"Level6PushTheCrateInAndStay", 6, "0.50 hold Left\n2.80 release Left\n", 6},
    // Level 7: onto the gold button and straight off again: the hatch comes back under the
    // block before it has fallen far, so the bridge never shows and Splat drops into the pit.
    {"Level7StepOffTheGoldButtonAtOnce", 7, "0.50 hold Left\n0.92 release Left\n0.93 hold Right\n", 6},
};

class ButtonShortcutTest : public ::testing::TestWithParam<Shortcut> {
protected:
    void TearDown() override { e.reset(); }
    bool AnyButtonOn() const {
        for (const auto& root : e->AllRootObjects())
            for (const auto& b : root->GetComponentsInChildren<game::ButtonTile>(true))
                if (b->isOn) return true;
        return false;
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
};

TEST_P(ButtonShortcutTest, NeitherWinsNorKills) {
    const Shortcut& c = GetParam();
    e = realcontent::MakeEngine(userDir.Path(), realcontent::Script(c.script, c.name));
    game::LevelMaster::LoadLevel(c.level);
    e->RunFrame(kFrame);
    ASSERT_EQ(e->ActiveSceneName(), std::to_string(c.level));

    // Noted frame by frame: a win loads the next level two seconds later.
    bool pressed = false, won = false, died = false;
    while (e->GetTime().time < c.seconds) {
        e->RunFrame(kFrame);
        pressed = pressed || AnyButtonOn();
        const auto& gm = game::GameMaster::instance();
        won = won || (gm && gm->state == game::GameStates::WIN);
        const auto& player = game::PlayerControls::player();
        died = died || !player || player->killed;
    }
    EXPECT_TRUE(pressed) << "the script never pressed the button";
    EXPECT_FALSE(won);
    EXPECT_FALSE(died);
}

INSTANTIATE_TEST_SUITE_P(Levels, ButtonShortcutTest, ::testing::ValuesIn(kShortcuts),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
