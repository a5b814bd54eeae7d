// Tearing down a scene of N root objects, as a scene switch does: the time per root must
// not grow with N. Run: build/bench/scene_teardown_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"

namespace {

std::filesystem::path EmptyContent() {
    const auto dir = std::filesystem::temp_directory_path() / "splatform-teardown-bench";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Empty.json") << R"({"objects": []})";
    return dir;
}

// Every root of the scene destroyed by a scene switch.
void SwitchAwayFrom(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    engine::Engine e(EmptyContent());
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < roots; ++i) e.CreateObject("o");
        state.ResumeTiming();
        e.LoadSceneNow("Empty");
    }
    state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(SwitchAwayFrom)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Unit(benchmark::kMillisecond);

// Roots destroyed one at a time, from the first: the worst order for a list that shifts.
void DestroyOneByOne(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    engine::Engine e(EmptyContent());
    std::vector<engine::Ref<engine::SceneObject>> made;
    for (auto _ : state) {
        state.PauseTiming();
        made.clear();
        for (int i = 0; i < roots; ++i) made.push_back(e.CreateObject("o"));
        state.ResumeTiming();
        for (auto& o : made) e.DestroyImmediate(*o);
    }
    state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(DestroyOneByOne)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
