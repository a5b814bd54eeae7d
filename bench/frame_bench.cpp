// SPDX-License-Identifier: MIT
// The cost of one frame of the engine core: 1,000 objects of three components each,
// half of them children, with frame, physics and late steps doing a little work.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/setup/DefaultServices.h"

namespace {

class Mover : public engine::Component {
public:
    float speed = 1;
    void Update() override {
        auto p = transform().LocalPosition();
        p.x += speed * engine::Engine::Current().GetTime().deltaTime;
        if (p.x > 8) p.x = -8;
        transform().SetLocalPosition(p);
    }
};

class Stepper : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class Watcher : public engine::Component {
public:
    float lastX = 0;
    void LateUpdate() override { lastX = transform().Position().x; }
};

void BuildWorld(engine::Engine& e, int objects) {
    engine::SceneObject* parent = nullptr;
    for (int i = 0; i < objects; ++i) {
        auto o = e.CreateObject("o" + std::to_string(i), (i % 2) ? parent : nullptr);
        if (!(i % 2)) parent = o.Get();
        o->AddComponent<Mover>()->speed = 0.5f + static_cast<float>(i % 7);
        o->AddComponent<Stepper>();
        o->AddComponent<Watcher>();
    }
}

void BM_Frame1000Objects(benchmark::State& state) {
    engine::Engine e(engine::DefaultServices(std::filesystem::temp_directory_path()));
    BuildWorld(e, static_cast<int>(state.range(0)));
    e.RunFrame(1.0f / 60.0f);  // before-first-frame steps out of the way
    for (auto _ : state) e.RunFrame(1.0f / 60.0f);
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Frame1000Objects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A timed routine per object, waking every frame.
class Blinker : public engine::Component {
public:
    engine::Routine BlinkCor() {
        for (;;) {
            ++blinks;
            co_await engine::Wait(0);
        }
    }
    void Start() override { StartRoutine(BlinkCor()); }
    int blinks = 0;
};

void BM_Frame1000Routines(benchmark::State& state) {
    engine::Engine e(engine::DefaultServices(std::filesystem::temp_directory_path()));
    for (int i = 0; i < 1000; ++i) e.CreateObject("r")->AddComponent<Blinker>();
    e.RunFrame(1.0f / 60.0f);
    for (auto _ : state) e.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
