// SPDX-License-Identifier: MIT
// The places a player can blunder into must let the character out again: each case plays a
// short script on the real content that takes the character into the spot (a pit, the floor
// past an overshoot) and then climbs back out the way a player would, and the character must
// have been in the trap, then out of it, alive and the level unwon.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "support/TempDir.h"

namespace {

using realcontent::kFrame;

// A box of the world: the character's centre inside it counts as there.
struct Area {
    float minX, maxX, minY, maxY;
    bool Holds(engine::Vec3 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

struct DeadEnd {
    int level;
    const char* name;
    const char* script;  // a replay
    double seconds;      // how long to watch
    Area trap;           // where the blunder puts the character ...
    Area out;            // ... and where it must stand afterwards
};

void PrintTo(const DeadEnd& d, std::ostream* os) { *os << "level " << d.level << ": " << d.name; }

const DeadEnd kDeadEnds[] = {
    // Into the pit with no bridge over it; then back left onto the step in the pit and up
    // onto the floor by its edge.
    {7,
     "OutOfThePit",
     "0.50 hold Right\n1.60 release Right\n1.80 hold Left\n2.10 press Jump\n2.80 press Jump\n",
     5,
     {0, 4.5f, -5.2f, -4.8f},
     {-3.5f, -1.5f, -3.1f, -2.9f}},
    // Up the steps and a leap off the top one to the right, over to the right wall; then back
    // up the steps, which go down on that side too.
    {11,
     "BackFromTheRightWall",
     "0.50 hold Right\n2.00 press Jump\n2.50 press Jump\n3.30 press Jump\n4.50 release Right\n4.70 hold Left\n"
     "4.90 press Jump\n5.50 press Jump\n5.90 release Left\n",
     7,
     {6, 7.5f, -3.1f, -2.9f},
     {2.5f, 3.5f, -1.1f, -0.9f}},
    // Under water, walking right drops Splat into the first dip, where the bubbles keep its
    // air coming; one jump while walking on takes it out onto the floor between the dips.
    {15,
     "OutOfTheFirstDip",
     "0.40 hold Right\n1.50 release Right\n2.50 hold Right\n2.60 press Jump\n3.00 release Right\n",
     5,
     {-2.5f, -0.5f, -4.1f, -3.9f},
     {-0.4f, 2.4f, -3.1f, -2.9f}},
    // Off the shore into the sea, along the bed and back: onto the stone step under the
    // shore, clear of the boat however it has drifted, and up onto the shore.
    {19,
     "OutOfTheSea",
     "0.3 hold Right\n1.0 press Jump\n2.2 release Right\n2.3 hold Left\n3.9 press Jump\n4.5 press Jump\n5.1 press "
     "Jump\n"
     "5.6 release Left\n",
     7,
     {0, 5.5f, -5.1f, -4.9f},
     {-7.5f, -5.6f, -3.1f, -2.9f}},
    // In the dark, keep right and jump: over the hill's top and down to the floor on its far
    // side; then left and up the hill again.
    {20,
     "BackFromBeyondTheHill",
     "0.3 hold Right\n0.5 press Jump\n0.9 press Jump\n1.3 press Jump\n1.7 press Jump\n2.1 press Jump\n"
     "2.5 press Jump\n2.9 press Jump\n3.3 press Jump\n3.7 press Jump\n4.4 release Right\n4.5 hold Left\n"
     "4.7 press Jump\n5.1 press Jump\n5.5 press Jump\n5.9 press Jump\n6.3 release Left\n",
     7.5,
     {4.5f, 7.5f, -3.1f, -2.9f},
     {1.5f, 2.5f, -1.1f, -0.9f}},
    // Up the hill, back onto the shelf and down into the dip at its end without a tap; then
    // one jump out of the dip onto the shelf again.
    {20,
     "OutOfTheDip",
     "0.3 hold Right\n0.45 press Jump\n0.85 press Jump\n1.25 press Jump\n1.65 press Jump\n2.05 press Jump\n"
     "2.65 press Jump\n3.00 release Right\n3.35 hold Left\n3.35 press Jump\n5.20 release Left\n5.50 hold Right\n"
     "5.50 press Jump\n6.00 release Right\n",
     7,
     {-7.3f, -6.8f, 0.9f, 1.1f},
     {-6.0f, -3.0f, 1.9f, 2.1f}},
};

class DeadEndTest : public ::testing::TestWithParam<DeadEnd> {
protected:
    testsupport::TempDir userDir;
};

TEST_P(DeadEndTest, TheCharacterGetsOutAgain) {
    const DeadEnd& d = GetParam();
    std::unique_ptr<engine::Engine> e = realcontent::MakeEngine(userDir.Path(), realcontent::Script(d.script, d.name));
    game::LevelMaster::LoadLevel(d.level);
    e->RunFrame(kFrame);
    ASSERT_EQ(e->ActiveSceneName(), std::to_string(d.level));

    bool trapped = false, outAfter = false, won = false, died = false;
    while (e->GetTime().time < d.seconds) {
        e->RunFrame(kFrame);
        if (const auto& player = game::PlayerControls::player()) {
            const engine::Vec3 p = player->transform().Position();
            trapped = trapped || d.trap.Holds(p);
            outAfter = outAfter || (trapped && d.out.Holds(p));
        } else {
            died = true;
        }
        const auto& gm = game::GameMaster::instance();
        won = won || (gm && gm->state == game::GameStates::WIN);
    }
    EXPECT_TRUE(trapped) << "the script never got the character into the trap";
    EXPECT_TRUE(outAfter) << "the character did not get out";
    EXPECT_FALSE(won);
    EXPECT_FALSE(died);
}

INSTANTIATE_TEST_SUITE_P(Levels, DeadEndTest, ::testing::ValuesIn(kDeadEnds),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level) + "_" + p.param.name; });

}  // namespace
