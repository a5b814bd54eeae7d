// SPDX-License-Identifier: MIT
// What a frame of the real game costs in a window: the menu and level 3, on each SDL
// renderer this machine has and on the window's own choice, at 30 frames a second and at 60
// (smooth motion: frames of 1/60 s of game time), drawn and presented as fast as they go (no
// frame cap). The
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
#include "engine/sdl/internal/SdlRenderer.h"
#include "engine/services/Prefs.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/flow/QualityMaster.h"

namespace {

namespace fs = std::filesystem;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// `renderer` empty: the window's own choice (the software renderer where OpenGL would draw
// on the CPU).
void DrawScene(benchmark::State& state, const std::string& scene, const std::string& renderer, int fps) {
    engine::SdlPlatform platform;
    engine::WindowOptions w;
    w.renderer = renderer;
    w.width = 1280;
    w.height = 720;
    if (!platform.Open(w)) {
        state.SkipWithError(("no " + (renderer.empty() ? std::string("") : renderer + " ") + "window could be opened").c_str());
        return;
    }
    app::Options o;
    o.dataDir = SPLATFORM_SOURCE_DIR "/content";
    o.userDir = (fs::temp_directory_path() / "splatform-scene-draw-bench").string();
    o.scene = scene;
    auto e = app::CreateEngine(o);
    e->GetPrefs().SetInt(game::GameSettings::SMOOTH_MOTION_PROP, fps == game::GameSettings::kSmoothFrameRate ? 1 : 0);
    const float frame = 1.0f / float(fps);
    platform.Attach(*e);
    engine::InstallRunSystems(*e, std::make_unique<engine::HeadlessMixer>());
    e->LoadSceneNow(scene);
    for (int i = 0; i < 30; ++i) platform.Step(*e, frame);  // textures made, caches warm

    const double cpu0 = ProcessCpuSeconds();
    const auto drawn0 = platform.Renderer()->DrawnFrames();
    const auto pixels0 = platform.Renderer()->RedrawnPixels();
    const auto presented0 = platform.Renderer()->PresentedFrames();
    const auto planned0 = platform.Renderer()->PlannedFrames();
    for (auto _ : state) platform.Step(*e, frame);
    const double cpu = ProcessCpuSeconds() - cpu0;
    // The share of frames drawn anew, wholly or in part; the others showed the last picture
    // again. And the share of the screen's pixels drawn again, on average.
    const double frames = double(state.iterations());
    state.counters["redrawn"] = double(platform.Renderer()->DrawnFrames() - drawn0) / frames;
    state.counters["redrawn_pixels"] = double(platform.Renderer()->RedrawnPixels() - pixels0) / frames / (1280.0 * 720);

    state.counters["cpu_ms_per_frame"] = cpu * 1000 / double(state.iterations());
    state.counters["sprites"] = platform.Renderer()->LastFrame().sprites;
    state.counters["presented"] = double(platform.Renderer()->PresentedFrames() - presented0) / frames;
    // The share of frames planned: the others laid out what the frame before did.
    state.counters["planned"] = double(platform.Renderer()->PlannedFrames() - planned0) / frames;
    state.counters["fps"] = platform.Device().TargetFrameRate();
    state.SetLabel(platform.Window().RendererName() + " " + SDL_GetCurrentVideoDriver());
    platform.Detach();
    e.reset();
}

}  // namespace

BENCHMARK_CAPTURE(DrawScene, Menu_opengl_30fps, std::string("Menu"), std::string("opengl"), 30)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Level3_opengl_30fps, std::string("3"), std::string("opengl"), 30)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Menu_software_30fps, std::string("Menu"), std::string("software"), 30)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Level3_software_30fps, std::string("3"), std::string("software"), 30)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Menu_default_30fps, std::string("Menu"), std::string(""), 30)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Level3_default_30fps, std::string("3"), std::string(""), 30)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);
BENCHMARK_CAPTURE(DrawScene, Menu_opengl_60fps, std::string("Menu"), std::string("opengl"), 60)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(DrawScene, Level3_opengl_60fps, std::string("3"), std::string("opengl"), 60)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(DrawScene, Menu_software_60fps, std::string("Menu"), std::string("software"), 60)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(DrawScene, Level3_software_60fps, std::string("3"), std::string("software"), 60)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(DrawScene, Menu_default_60fps, std::string("Menu"), std::string(""), 60)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK_CAPTURE(DrawScene, Level3_default_60fps, std::string("3"), std::string(""), 60)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

BENCHMARK_MAIN();
