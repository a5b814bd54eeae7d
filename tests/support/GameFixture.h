// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/setup/DefaultServices.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/UIPointerRouter.h"
#include "game/Register.h"
#include "support/TempDir.h"

namespace testsupport {

// A headless game engine as the runner makes it (every engine and game component
// registered, physics, pointer routing, the headless mixer), on a content folder of the
// test's own. Prefs and analytics stay in memory so tests can read them.
class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    GameTest() { MakeEngine(); }

    // A new engine on the same content folder: a new game, since the game's state is its
    // engine's. For the cases of a table that each start from the beginning.
    void NewGame() {
        engine.reset();
        MakeEngine();
    }

    engine::MemoryPrefs& Prefs() { return static_cast<engine::MemoryPrefs&>(engine->GetPrefs()); }
    engine::MemoryAnalytics& Analytics() { return static_cast<engine::MemoryAnalytics&>(engine->GetAnalytics()); }
    engine::HeadlessMixer& Mixer() { return static_cast<engine::HeadlessMixer&>(systems.audio->GetMixer()); }

    void WriteScene(const std::string& name, const std::string& json) { dir.Write("scenes/" + name + ".json", json); }
    void WriteTemplate(const std::string& name, const std::string& json) { dir.Write("templates/" + name + ".json", json); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }
    // Runs frames for `seconds` of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::RunSystems systems;

private:
    void MakeEngine() {
        engine = std::make_unique<engine::Engine>(engine::DefaultServices(dir.Path()));
        engine->SetDeterministicLoads(true);
        engine::RegisterEngineComponents(engine::Registry::Of(*engine));
        game::Register(*engine);
        systems = engine::InstallHeadlessSystems(*engine);
    }
};

}  // namespace testsupport
