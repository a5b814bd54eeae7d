// SPDX-License-Identifier: MIT
#include "app/Demo.h"

#include <charconv>
#include <string>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/Runner.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/headless/Replay.h"
#include "engine/setup/EngineSetup.h"
#include "game/Register.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"

namespace app {

namespace {

// A replay that does not win its level within this long after its last event has failed.
constexpr double kGraceSeconds = 10;
// After the last level is won, the game ends in its scene 2 s later ("Gameover" in the log);
// the demo plays on until just past that, so the end is played too.
constexpr double kEndSeconds = 3;

// The level number of a level scene's name ("7"), or 0 for any other scene.
int LevelOfScene(const std::string& name) {
    int level = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
    if (error != std::errc() || end != name.data() + name.size()) return 0;
    return level >= 1 && level <= game::LevelMaster::lastLevel ? level : 0;
}

bool LevelWon() {
    const engine::Ref<game::GameMaster>& gm = game::GameMaster::instance();
    return gm && gm->state == game::GameStates::WIN;
}

}  // namespace

std::filesystem::path Demo::ReplayPath(int level) const { return replayDir_ / (std::to_string(level) + ".replay"); }

bool Demo::HasReplay(int level) const { return std::filesystem::is_regular_file(ReplayPath(level)); }

double Demo::ReplayEnd() const { return replay_ ? levelStart_ + replay_->EndTime() : levelStart_; }

void Demo::OnInput(engine::Engine& engine) {
    // Scene switches happen just before the input step, so this frame is the level's first.
    if (engine.ActiveSceneName() != scene_) {
        scene_ = engine.ActiveSceneName();
        StartLevel(engine, LevelOfScene(scene_));
    }
    if (replay_) replay_->OnInput(engine);
}

void Demo::StartLevel(engine::Engine& engine, int level) {
    // Whatever the last replay still held goes with its level.
    engine.GetInput().ReleaseAllFrom(engine::Input::kReplaySource);
    replay_.reset();
    level_ = level;
    if (level == 0 || !HasReplay(level)) return;

    // A level started on its own meets its first frame at game time dt.
    const double time = engine.GetTime().time;
    levelStart_ = time - engine.GetTime().deltaTime;
    std::vector<engine::ReplayEvent> events = engine::LoadReplayFile(ReplayPath(level).string());
    for (engine::ReplayEvent& e : events) e.time += levelStart_;
    replay_ = std::make_unique<engine::ReplayInput>(std::move(events));
}

int RunDemo(const Options& o) {
    std::unique_ptr<engine::Engine> e = CreateEngine(o);
    e->SetDeterministicLoads(true);
    Demo& demo = e->AdoptSystem(std::make_unique<Demo>(engine::Resources::Of(*e).Root() / "replays"));
    engine::InstallHeadlessSystems(*e);
    const float dt = static_cast<float>(o.dt);

    // The way a player starts: the menu, then a tap on level 1.
    e->LoadSceneNow(game::kFirstScene);
    e->RunFrame(dt);
    if (!demo.HasReplay(1)) {
        std::cerr << "splatform: --demo: no recorded solution of level 1 in "
                  << (engine::Resources::Of(*e).Root() / "replays").string() << "\n";
        return 1;
    }
    game::LevelMaster::LoadLevel(1);

    // Each level gets its replay's length and some grace; the wait for a load gets the grace.
    double deadline = e->GetTime().time + kGraceSeconds;
    double endAt = -1;  // set once the last level is won
    int playing = 0;
    int reported = 0;
    for (;;) {
        e->RunFrame(dt);
        const double now = e->GetTime().time;
        if (endAt >= 0) {
            if (now < endAt) continue;
            if (!e->SceneLoadPending() && e->ActiveSceneName() == std::to_string(game::LevelMaster::lastLevel)) return 0;
            std::cerr << "splatform: --demo: the game did not stay in its last level after winning it\n";
            return 1;
        }
        const int level = demo.Level();
        if (level != playing) {
            playing = level;
            deadline = demo.ReplayEnd() + kGraceSeconds;
        }
        if (level != 0 && level != reported && LevelWon()) {
            std::cout << "Level " << level << " won" << std::endl;
            reported = level;
            deadline = now + kGraceSeconds;
            if (level == game::LevelMaster::lastLevel) endAt = now + kEndSeconds;
        }
        // The next level is on its way: play on if it was recorded, else the demo is over.
        if (reported != 0 && e->SceneLoadPending() && !demo.HasReplay(LevelOfScene(e->PendingSceneName())))
            return 0;
        if (now > deadline) {
            if (level != 0 && level != reported)
                std::cerr << "splatform: --demo: the recorded solution of level " << level << " did not win it\n";
            else
                std::cerr << "splatform: --demo: stuck in scene '" << e->ActiveSceneName() << "'\n";
            return 1;
        }
    }
}

}  // namespace app
