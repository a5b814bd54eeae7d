// SPDX-License-Identifier: MIT
// What a frame of the real game costs in a window: the menu and level 3, on each SDL
// renderer this machine has, drawn and presented as fast as they go (no frame cap). The
// figure to read is cpu_ms_per_frame: the CPU time of the whole process (every thread, so
// a software GL's drawing threads count) per frame. Run it under a display
// (xvfb-run -a -s '-screen 0 1280x720x24' build/bench/scene_draw_bench); the window is
// 1280 x 720.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/flow/QualityMaster.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 30.0f;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void DrawScene(benchmark::State& state, const std::string& scene, const std::string& renderer) {
    engine::SdlPlatform platform;
    engine::WindowOptions w;
    w.renderer = renderer;
    w.width = 1280;
    w.height = 720;
    if (!platform.Open(w)) {
        state.SkipWithError(("no " + renderer + " window could be opened").c_str());
        return;
    }
    app::Options o;
    o.dataDir = SPLATFORM_SOURCE_DIR "/content";
    o.userDir = (fs::temp_directory_path() / "splatform-scene-draw-bench").string();
    o.scene = scene;
    auto e = app::CreateEngine(o);
    platform.Attach(*e);
    engine::InstallRunSystems(*e, std::make_unique<engine::HeadlessMixer>());
    e->LoadSceneNow(scene);
    for (int i = 0; i < 30; ++i) platform.Step(*e, kFrame);  // textures made, caches warm

    const double cpu0 = ProcessCpuSeconds();
    const auto drawn0 = platform.Renderer()->DrawnFrames();
    const auto pixels0 = platform.Renderer()->RedrawnPixels();
    for (auto _ : state) platform.Step(*e, kFrame);
    const double cpu = ProcessCpuSeconds() - cpu0;
    // The share of frames drawn anew, wholly or in part; the others showed the last picture
    // again. And the share of the screen's pixels drawn again, on average.
    const double frames = double(state.iterations());
    state.counters["redrawn"] = double(platform.Renderer()->DrawnFrames() - drawn0) / frames;
    state.counters["redrawn_pixels"] = double(platform.Renderer()->RedrawnPixels() - pixels0) / frames / (1280.0 * 720);

    state.counters["cpu_ms_per_frame"] = cpu * 1000 / double(state.iterations());
    state.counters["sprites"] = platform.Renderer()->LastFrame().sprites;
    state.SetLabel(platform.Window().RendererName() + " " + SDL_GetCurrentVideoDriver());
    platform.Detach();
    e.reset();
}

}  // namespace

BENCHMARK_CAPTURE(DrawScene, Menu_opengl, std::string("Menu"), std::string("opengl"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Level3_opengl, std::string("3"), std::string("opengl"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Menu_software, std::string("Menu"), std::string("software"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Level3_software, std::string("3"), std::string("software"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

BENCHMARK_MAIN();
