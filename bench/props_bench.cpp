// SPDX-License-Identifier: MIT
// The cost of one frame of a level with moving props, headless: a spawner dropping a
// falling block every two seconds over open ground (each falls out of the level and is
// removed), a rocking boat beside the rain, two turning spike wheels, a jump sign, the level camera and the
// character on a ledge, all from the repository's templates. BM_BaselineFrame is the same
// level without the spawner and the props; the difference is what they cost. Both run
// long enough that the blocks come and go at their steady rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/setup/DefaultServices.h"
#include "engine/setup/EngineSetup.h"
#include "game/Register.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";
constexpr float kFrame = 1.0f / 30.0f;

const char* const kLevel = R"({"template": "Camera"},
  {"name": "GameMaster", "components": [{"type": "GameMaster", "playerPrefab": "Player", "playerSpawnPoint": "#spawn"}]},
  {"name": "Spawn", "id": "spawn", "position": [-12, 0.6]},
  {"name": "Ledge", "position": [-12, -0.5], "components": [{"type": "BoxCollider2D", "size": [3, 1]}]})";
const char* const kProps = R"(,
  {"template": "Spawner", "position": [0, 7]},
  {"template": "Boat", "position": [12, -4]},
  {"template": "SpikeWheel", "position": [-5, 2]},
  {"template": "SpikeWheel", "position": [9, 3], "override": {"Rotator": {"speed": -60}}},
  {"template": "JumpSpring", "position": [-13, 0.5]})";

// A content folder of the real templates and sprites and one scene, "props".
std::filesystem::path Content(bool withProps) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "splatform-props-bench";
    std::filesystem::create_directories(dir);
    for (const char* folder : {"templates", "sprites", "postprocess"})
        std::filesystem::copy(kContent / folder, dir / folder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "props.json") << "{\"objects\": [" << kLevel << (withProps ? kProps : "") << "]}";
    return dir;
}

void RunLevel(benchmark::State& state, bool withProps) {
    auto engine = std::make_unique<engine::Engine>(engine::DefaultServices(Content(withProps)));
    engine->SetDeterministicLoads(true);
    engine::RegisterEngineComponents(engine::Registry::Of(*engine));
    game::Register(*engine);
    engine::InstallHeadlessSystems(*engine);
    engine->LoadSceneNow("props");
    // Ten seconds in: the first blocks have fallen through and gone.
    for (int i = 0; i < 300; ++i) engine->RunFrame(kFrame);
    size_t mostRoots = 0;
    for (auto _ : state) {
        engine->RunFrame(kFrame);
        mostRoots = std::max(mostRoots, engine->AllRootObjects().size());
    }
    state.counters["roots"] = static_cast<double>(mostRoots);
    state.counters["seconds"] = engine->GetTime().time;
}

void BM_PropsFrame(benchmark::State& state) { RunLevel(state, true); }
void BM_BaselineFrame(benchmark::State& state) { RunLevel(state, false); }
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
