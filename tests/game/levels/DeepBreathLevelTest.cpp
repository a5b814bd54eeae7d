// SPDX-License-Identifier: MIT
// Level 15 under water, played headless on the real content: whirls of bubbles sweep the
// seabed, so Splat drowns only where their bubbles pass over it, in the dip under the right
// whirl; on the floor and in the dip the middle whirl sweeps, the air keeps coming back.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "support/TempDir.h"

namespace {

using realcontent::kFrame;

struct Spot {
    const char* name;
    const char* script;  // a replay that takes Splat there and leaves it standing
    float minX, maxX;    // where it stands once the script is done
    bool drowns;         // within half a minute
};

void PrintTo(const Spot& s, std::ostream* os) { *os << s.name; }

const Spot kSpots[] = {
    {"InTheDipTheBubblesPassOver", "0.40 hold Right\n1.80 press Jump\n3.60 release Right\n", 2.5f, 4.5f, true},
    {"InTheDipTheMiddleWhirlSweeps", "0.40 hold Right\n1.50 release Right\n", -2.5f, -0.5f, false},
    {"OnTheFloorByTheLeftWall", "0.40 hold Left\n1.00 release Left\n", -7.5f, -6.5f, false},
    {"OnTheFloorBetweenTheDips", "0.40 hold Right\n1.80 press Jump\n2.40 release Right\n", -0.5f, 2.5f, false},
    {"OnTheFloorByTheRightWall", "0.40 hold Right\n1.80 press Jump\n3.40 press Jump\n4.80 release Right\n", 5.5f, 6.5f,
     false},
};

class DeepBreathLevelTest : public ::testing::TestWithParam<Spot> {
protected:
    testsupport::TempDir userDir;
};

TEST_P(DeepBreathLevelTest, DrownsOnlyWhereNoBubblePasses) {
    const Spot& s = GetParam();
    std::unique_ptr<engine::Engine> e = realcontent::MakeEngine(userDir.Path(), realcontent::Script(s.script, s.name));
    game::LevelMaster::LoadLevel(15);
    e->RunFrame(kFrame);
    ASSERT_EQ(e->ActiveSceneName(), "15");
    // At least 0.1 of the bar comes with every bubble, and the bar lasts 20 s: on a swept spot
    // half a minute is far beyond a full bar.
    // Noted frame by frame: a won level moves on to the next one two seconds later.
    double diedAt = 0;
    bool won = false;
    while (e->GetTime().time < 30 && !won) {
        e->RunFrame(kFrame);
        const auto& player = game::PlayerControls::player();
        if (!diedAt && !player) diedAt = e->GetTime().time;
        if (player && std::fabs(e->GetTime().time - 5) < kFrame / 2) {
            const float x = player->transform().Position().x;
            EXPECT_TRUE(x >= s.minX && x <= s.maxX) << "the script left Splat at x " << x;
        }
        const auto& gm = game::GameMaster::instance();
        won = gm && gm->state == game::GameStates::WIN;
    }
    if (s.drowns) {
        EXPECT_TRUE(won) << "Splat did not drown in half a minute ";
        EXPECT_GT(diedAt, 20.0) << "drowned before a full bar could run out";
    } else {
        EXPECT_FALSE(won);
        EXPECT_EQ(diedAt, 0) << "Splat drowned";
    }
}

INSTANTIATE_TEST_SUITE_P(Level15, DeepBreathLevelTest, ::testing::ValuesIn(kSpots),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
