// SPDX-License-Identifier: MIT
// The cost of one frame of a real level, headless: every frame step, the physics and the
// level's objects at work (doors moving, blocks falling, buttons switching), no drawing.
// Each level plays its recorded solution; when the level is won (or the replay is over)
// it starts again, outside the timing. Levels without a recorded solution are skipped.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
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

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";
constexpr float kFrame = 1.0f / 30.0f;

class LevelRun {
public:
    explicit LevelRun(int level) : level_(level) {}

    void Start(const std::vector<engine::ReplayEvent>& events) {
        engine_.reset();
        app::Options o;
        o.dataDir = kContent.string();
        o.userDir = (std::filesystem::temp_directory_path() / "splatform-level-bench").string();
        engine_ = app::CreateEngine(o);
        engine_->SetDeterministicLoads(true);
        engine_->AdoptSystem(std::make_unique<engine::ReplayInput>(events));
        engine::InstallHeadlessSystems(*engine_);
        // From the menu, as a player comes: the audio manager and the rest of the menu's
        // long-lived objects are there.
        engine_->LoadSceneNow("Menu");
        engine_->RunFrame(kFrame);
        game::LevelMaster::LoadLevel(level_);
        engine_->RunFrame(kFrame);
        endsAt_ = engine_->GetTime().time + (events.empty() ? 10.0 : events.back().time + 0.5);
    }
    bool Over() const {
        const auto& gm = game::GameMaster::instance();
        return engine_->GetTime().time >= endsAt_ || (gm && gm->state != game::GameStates::PLAY);
    }
    void Frame() { engine_->RunFrame(kFrame); }

private:
    int level_;
    std::unique_ptr<engine::Engine> engine_;
    double endsAt_ = 0;
};

void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::filesystem::path replay = kContent / "replays" / (std::to_string(level) + ".replay");
    if (!std::filesystem::is_regular_file(replay)) {
        state.SkipWithError("no recorded solution");
        return;
    }
    const std::vector<engine::ReplayEvent> events = engine::LoadReplayFile(replay.string());
    LevelRun run(level);
    run.Start(events);
    long long frames = 0;
    for (auto _ : state) {
        if (run.Over()) {
            state.PauseTiming();
            run.Start(events);
            state.ResumeTiming();
        }
        run.Frame();
        ++frames;
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 22)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
