// SPDX-License-Identifier: MIT
// Tearing down a scene of N root objects, as a scene switch does: the time per root must
// not grow with N, also when each root is a physics body with its collider, or a collider
// alone (a tile). Run: build/bench/scene_teardown_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/setup/DefaultServices.h"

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
    engine::Engine e(engine::DefaultServices(EmptyContent()));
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
    engine::Engine e(engine::DefaultServices(EmptyContent()));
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

// Roots on a grid two units apart, so that no two touch: what is measured is the world
// letting go of them, not Box2D ending contacts.
void MakePhysicsRoots(engine::Engine& e, int roots, bool bodies) {
    const int side = static_cast<int>(std::ceil(std::sqrt(roots)));
    for (int i = 0; i < roots; ++i) {
        engine::Ref<engine::SceneObject> o = e.CreateObject("o");
        o->transform.SetLocalPosition({2.0f * float(i % side), 2.0f * float(i / side), 0});
        o->AddComponent<engine::BoxCollider2D>();
        if (bodies) o->AddComponent<engine::Body2D>();
    }
}

// Crates (a body and its collider on each root) after one step, left by a scene switch.
void SwitchAwayFromCrates(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    engine::Engine e(engine::DefaultServices(EmptyContent()));
    engine::PhysicsWorld physics(e);
    for (auto _ : state) {
        state.PauseTiming();
        MakePhysicsRoots(e, roots, true);
        physics.OnPhysicsStep(e, 0.02f);
        state.ResumeTiming();
        e.LoadSceneNow("Empty");
    }
    state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(SwitchAwayFromCrates)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond);

// Tiles (a collider, no body) left by a scene switch.
void SwitchAwayFromTiles(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    engine::Engine e(engine::DefaultServices(EmptyContent()));
    engine::PhysicsWorld physics(e);
    for (auto _ : state) {
        state.PauseTiming();
        MakePhysicsRoots(e, roots, false);
        physics.OnPhysicsStep(e, 0.02f);
        state.ResumeTiming();
        e.LoadSceneNow("Empty");
    }
    state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(SwitchAwayFromTiles)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
