// SPDX-License-Identifier: MIT
// The levels that draw random numbers (a wormhole's exit, a drifting boat, the rain), played
// on the real content with seeds 1 to 300: the recorded solution wins at the first attempt on
// every seed, and the way of a player who has not seen the idea wins on none, though the draws
// send the character to every place they can.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/setup/EngineSetup.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;

constexpr int kSeeds = 300;

struct Area {
    float minX, maxX, minY, maxY;
    bool Holds(engine::Vec3 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

struct RandomLevel {
    int level;
    const char* naiveName;
    const char* naiveScript;  // a replay: what a player who missed the idea does
    double naiveSeconds;
    std::vector<Area> reached;  // each one is reached on some seed by the naive way
};

void PrintTo(const RandomLevel& r, std::ostream* os) { *os << "level " << r.level; }

const RandomLevel kRandomLevels[] = {
    // Into the wormhole without tapping: Splat lands on one block or the other, climbs out and
    // goes in again, and stands on a block at the end.
    {14,
     "WalkInAgainAndAgain",
     "0.50 hold Right\n1.80 press Jump\n2.30 press Jump\n2.80 press Jump\n3.30 release Right\n3.40 hold Left\n"
     "3.60 press Jump\n4.10 press Jump\n4.60 press Jump\n5.10 release Left\n5.20 hold Right\n",
     8,
     {{-7.2f, -6.8f, -1.1f, -0.9f}, {6.8f, 7.2f, -1.1f, -0.9f}}},
    // The boat drifts at random: aboard and off the deck's far end towards the wheel, with the
    // glints never tapped, Splat comes down in the sea on every seed.
    {19,
     "LeapFromTheDeckWithoutTheStones",
     "0.70 hold Right\n1.00 press Jump\n1.75 press Jump\n1.85 press Jump\n1.95 press Jump\n2.05 press Jump\n"
     "2.60 press Jump\n2.70 press Jump\n2.80 press Jump\n2.90 press Jump\n3.60 release Right\n",
     6,
     {{0.5f, 5.5f, -5.1f, -4.9f}}},
    // Out of the dry start, up to the edge of the rain, and waiting there for it to come.
    {18, "WaitBesideTheRain", "0.50 hold Right\n2.30 release Right\n", 12, {{2.5f, 3.5f, -3.1f, -2.9f}}},
};

class RandomLevelsTest : public ::testing::TestWithParam<RandomLevel> {
protected:
    struct Outcome {
        bool won = false, died = false;
    };

    // Plays the level with `events` on `seed` until it is won or `seconds` have gone by;
    // `visit` sees the live character every frame.
    template <class Visit>
    Outcome Play(std::uint64_t seed, std::vector<engine::ReplayEvent> events, double seconds, Visit visit) {
        app::Options o;
        o.dataDir = kContent.string();
        o.userDir = userDir.Path().string();
        o.seed = seed;
        std::unique_ptr<engine::Engine> e = app::CreateEngine(o);
        e->SetDeterministicLoads(true);
        e->AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
        engine::InstallHeadlessSystems(*e);
        game::LevelMaster::LoadLevel(GetParam().level);
        e->RunFrame(kFrame);
        EXPECT_EQ(e->ActiveSceneName(), std::to_string(GetParam().level));
        Outcome outcome;
        while (e->GetTime().time < seconds) {
            e->RunFrame(kFrame);
            if (const auto& player = game::PlayerControls::player())
                visit(player->transform().Position());
            else
                outcome.died = true;
            const auto& gm = game::GameMaster::instance();
            if (gm && gm->state == game::GameStates::WIN) {
                outcome.won = true;
                break;
            }
        }
        return outcome;
    }

    testsupport::TempDir userDir;  // one for every run: the progress stored does not change a level
};

TEST_P(RandomLevelsTest, TheSolutionWinsAtTheFirstAttemptOnEverySeed) {
    const std::filesystem::path replay = kContent / "replays" / (std::to_string(GetParam().level) + ".replay");
    const std::vector<engine::ReplayEvent> solution = engine::LoadReplayFile(replay.string());
    ASSERT_FALSE(solution.empty());
    const double giveUp = solution.back().time + 3;
    for (int seed = 1; seed <= kSeeds; ++seed)
        EXPECT_TRUE(Play(seed, solution, giveUp, [](engine::Vec3) {}).won) << "seed " << seed;
}

TEST_P(RandomLevelsTest, TheNaiveWayWinsOnNoSeed) {
    const RandomLevel& r = GetParam();
    std::vector<bool> reached(r.reached.size(), false);
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const Outcome outcome = Play(seed, realcontent::Script(r.naiveScript, r.naiveName), r.naiveSeconds,
                              [&](engine::Vec3 p) {
                                  for (size_t i = 0; i < r.reached.size(); ++i)
                                      if (r.reached[i].Holds(p)) reached[i] = true;
                              });
        EXPECT_FALSE(outcome.won) << "seed " << seed;
        EXPECT_FALSE(outcome.died) << "the character died on seed " << seed;
    }
    for (size_t i = 0; i < reached.size(); ++i) EXPECT_TRUE(reached[i]) << "place " << i << " never reached";
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomLevelsTest, ::testing::ValuesIn(kRandomLevels),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

}  // namespace
