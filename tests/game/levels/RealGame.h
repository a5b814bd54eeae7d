// SPDX-License-Identifier: MIT
#ifndef SPLATFORM_TESTS_GAME_LEVELS_REALGAME_H
#define SPLATFORM_TESTS_GAME_LEVELS_REALGAME_H

// The game as `splatform --headless --ads-timeout 1` makes it, on the real content, started in
// the menu and sent to a level as the level select does: for tests that play a level through its
// buttons and windows.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelMaster.h"
#include "support/TempDir.h"

class RealGameTest : public ::testing::Test {
protected:
    // `input`, when given, is the test's own input source (a replay, a pair of hands).
    void StartLevel(int level, std::unique_ptr<engine::EngineSystem> input, const std::string& language) {
        e.reset();
        app::Options o;
        o.dataDir = realcontent::kContent.string();
        o.userDir = userDir.Path().string();
        o.adsTimeout = 1;
        o.language = language;
        e = app::CreateEngine(o);
        e->SetDeterministicLoads(true);
        if (input) e->AdoptSystem(std::move(input));
        engine::InstallHeadlessSystems(*e);
        e->LoadSceneNow("Menu");
        game::LevelMaster::LoadLevel(level);
        Frame();
        ASSERT_EQ(e->ActiveSceneName(), std::to_string(level));
    }
    void Frame() { e->RunFrame(realcontent::kFrame); }
    void RunTo(double t) {
        while (e->GetTime().time < t - 1e-9) Frame();
    }
    // The live button object of that name, in any scene object, shown or not.
    engine::SceneObject* Find(const std::string& name) {
        for (auto& root : e->AllRootObjects())
            for (auto& b : root->GetComponentsInChildren<engine::Button>(true))
                if (b->IsAlive() && b->Object().name == name) return &b->Object();
        return nullptr;
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
};

#endif  // SPLATFORM_TESTS_GAME_LEVELS_REALGAME_H
