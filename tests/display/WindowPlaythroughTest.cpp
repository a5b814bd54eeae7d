// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/services/FilePrefs.h"
#include "engine/setup/EngineSetup.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelMaster.h"
#include "support/TempDir.h"

namespace {

// Plays recorded input through the whole game in a real window and checks that each level ends in
// the winning state. The replay files present on disk decide which levels become test cases. Each
// case starts from a user directory of its own, attaches a window to a new engine, puts the
// recording in as a system and steps frame by frame until the level is won or its time runs out.
const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

std::filesystem::path ReplayOf(int level) { return kContent / "replays" / (std::to_string(level) + ".replay"); }

// Goes up to and including the last level; one without a replay file is left out and gets no test
// case.
std::vector<int> RecordedLevels() {
    std::vector<int> levels;
    for (int n = 1; n <= game::LevelMaster::lastLevel; ++n)
        if (std::filesystem::is_regular_file(ReplayOf(n))) levels.push_back(n);
    return levels;
}

// Each recorded solution wins its level in a real window at 60 frames a second, the
// player's smooth motion, as `splatform --scene N --replay FILE` plays it: every frame 1/60 s
// of game time, drawn and presented by the window's renderer (unpaced, so the test takes
// the time the drawing takes).
class WindowPlaythrough : public ::testing::TestWithParam<int> {};

TEST_P(WindowPlaythrough, RecordedSolutionWinsAtSixtyFramesASecond) {
    const int level = GetParam();
    testsupport::TempDir user;
    // Stored before the engine is created, so that the level finds the choice in its preferences
    // at its first frame.
    engine::FilePrefs(user.Path()).SetInt(game::GameSettings::SMOOTH_MOTION_PROP, 1);
    app::Options o;
    o.dataDir = kContent.string();
    o.userDir = user.Path().string();
    std::unique_ptr<engine::Engine> e = app::CreateEngine(o);
    engine::SdlPlatform platform;
    if (!platform.Open({})) GTEST_SKIP() << "no display can be opened here";
    platform.Attach(*e);
    std::vector<engine::ReplayEvent> events = engine::LoadReplayFile(ReplayOf(level).string());
    ASSERT_FALSE(events.empty());
    // Three seconds of game time after the last recorded event, read before the events are moved
    // away below.
    const double giveUp = events.back().time + 3;
    e->AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
    engine::InstallRunSystems(*e, std::make_unique<engine::HeadlessMixer>());
    e->LoadSceneNow(std::to_string(level));

    const auto won = [] {
        // The game's master may not exist yet, which counts as not won.
        const auto& gm = game::GameMaster::instance();
        return gm && gm->state == game::GameStates::WIN;
    };
    // One frame on its own, since the level sets the target rate during it.
    platform.Step(*e, 1.0f / 60);
    ASSERT_EQ(platform.Device().TargetFrameRate(), 60) << "the stored choice, set by the level's first frame";
    while (!won() && e->GetTime().time < giveUp) platform.Step(*e, 1.0f / 60);
    EXPECT_TRUE(won()) << "level " << level << " is not won " << giveUp << " s into its replay at 60 fps";
    platform.Detach();
}

// Names each case after its level number, so level 3 is Level3 and not its position in the list.
INSTANTIATE_TEST_SUITE_P(Recorded, WindowPlaythrough, ::testing::ValuesIn(RecordedLevels()),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
