// SPDX-License-Identifier: MIT
// Levels left running: a level whose spawner keeps dropping blocks must keep a flat object
// count, or a player who leaves the game open (or thinks for a while) makes the level slower
// and slower. Each level with a spawner is run idle, headless, for ten minutes of game time.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/ReplayInput.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/hazards/ObjectSpawner.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;

bool HasSpawner(const engine::Engine& e) {
    for (const auto& root : e.AllRootObjects())
        if (!root->GetComponentsInChildren<game::ObjectSpawner>(true).empty()) return true;
    return false;
}

TEST(LevelLongRunTest, LevelsWithASpawnerKeepAFlatObjectCountForTenMinutes) {
    int checked = 0;
    for (int level = 1; level <= game::LevelMaster::lastLevel; ++level) {
        if (!std::filesystem::is_regular_file(kContent / "scenes" / (std::to_string(level) + ".json"))) continue;
        testsupport::TempDir userDir;
        std::unique_ptr<engine::Engine> e = realcontent::MakeEngine(userDir.Path());
        game::LevelMaster::LoadLevel(level);
        e->RunFrame(kFrame);
        if (!HasSpawner(*e)) continue;
        ++checked;

        // The fewest roots at once in the second minute and in the tenth: blocks that stay
        // where they land would raise the second, while how many blocks happen to be on their
        // way down at a moment (a random count in a heavy rain) does not.
        std::size_t secondMinute = SIZE_MAX, tenthMinute = SIZE_MAX;
        while (e->GetTime().time < 600) {
            e->RunFrame(kFrame);
            const std::size_t roots = e->AllRootObjects().size();
            if (e->GetTime().time >= 60 && e->GetTime().time < 120) secondMinute = std::min(secondMinute, roots);
            if (e->GetTime().time >= 540) tenthMinute = std::min(tenthMinute, roots);
        }
        EXPECT_LE(tenthMinute, secondMinute) << "level " << level << " gathers objects while it runs";
        EXPECT_EQ(e->ActiveSceneName(), std::to_string(level)) << "level " << level << " was left";
    }
    EXPECT_GT(checked, 0) << "no level has a spawner";
}

}  // namespace
