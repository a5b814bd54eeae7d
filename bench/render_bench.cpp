// SPDX-License-Identifier: MIT
// The cost of drawing one frame in the window: 300 sprites (SVG, rasterised at screen
// size and cached) and 40 labels (English and Russian) over the world, under the SDL
// renderer. With no display it uses SDL's offscreen video driver (OpenGL through EGL), or
// the dummy one (software) when that cannot open; when no window opens at all it says it
// skipped, and exits 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResource.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/internal/SdlRenderer.h"
#include "engine/setup/DefaultServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSprites[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect x="3" y="3" width="122" height="122" rx="14" fill="#6A994E" stroke="#2B2D42" stroke-width="5"/><rect x="3" y="40" width="122" height="85" fill="#8D6346"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"><rect x="4" y="4" width="120" height="120" rx="16" fill="#F4A261" stroke="#2B2D42" stroke-width="6"/><path d="M20 20 L108 108 M108 20 L20 108" stroke="#8D6346" stroke-width="8"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="160"><ellipse cx="64" cy="96" rx="56" ry="56" fill="#FFB703" stroke="#2B2D42" stroke-width="5"/><circle cx="44" cy="84" r="12" fill="#fff"/><circle cx="84" cy="84" r="12" fill="#fff"/><circle cx="46" cy="86" r="5" fill="#2B2D42"/><circle cx="86" cy="86" r="5" fill="#2B2D42"/></svg>)",
};

const char* const kTexts[] = {"Level 7", "Уровень 7", "Restart", "Заново", "Menu", "Меню",
                              "Hint: the crate is heavier than it looks", "Подсказка: ящик тяжелее, чем кажется"};

// A level-sized scene in its own content folder, drawn in a window.
struct RenderScene {
    fs::path root;
    std::unique_ptr<engine::Engine> engine;
    engine::SdlPlatform platform;
    std::vector<engine::Label*> labels;
    bool ok = false;

    RenderScene() {
        root = fs::temp_directory_path() / ("splatform-render-bench-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "sprites");
        for (size_t i = 0; i < std::size(kSprites); ++i)
            std::ofstream(root / "sprites" / ("s" + std::to_string(i) + ".svg")) << kSprites[i];
        engine = std::make_unique<engine::Engine>(engine::DefaultServices(root));
        ok = platform.Open({});
        if (!ok) return;
        platform.Attach(*engine);
        Build();
        for (int i = 0; i < 3; ++i) platform.Step(*engine, 1.0f / 60);  // textures made, caches warm
    }
    ~RenderScene() {
        platform.Detach();
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void Build() {
        engine->CreateObject("Main Camera")->AddComponent<engine::Camera>();
        // 300 sprites: a 25 x 12 block of tiles and props covering the view, some turned.
        for (int i = 0; i < 300; ++i) {
            auto o = engine->CreateObject("s" + std::to_string(i));
            o->transform.SetPosition({-12 + float(i % 25), -6 + float(i / 25), float(i % 3)});
            if (i % 10 == 0) o->transform.SetRotation(float(i % 90));
            auto r = o->AddComponent<engine::SpriteRenderer>();
            r->sprite = engine::ContentLoader::Of(*engine).Cache<engine::Sprite>().Get("sprites/s" +
                                                                                       std::to_string(i % 3) + ".svg");
            r->sortingOrder = i % 3;
            r->color.a = i % 7 == 0 ? 0.5f : 1;
        }
        auto canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < 40; ++i) {
            auto o = engine->CreateObject("label" + std::to_string(i), canvas.Get());
            o->AddComponent<engine::UIRect>()->Pin({0, 1}, {460, 100}, {20 + 470.0f * (i % 4), -20 - 105.0f * (i / 4)});
            auto label = o->AddComponent<engine::Label>();
            label->text = kTexts[i % std::size(kTexts)];
            label->fontSize = 36;
            labels.push_back(label.Get());
        }
    }
};

// `rasterisedBefore`: SVG rasterisations before the timed loop; a steady frame makes none.
void Report(benchmark::State& state, RenderScene& s, std::uint64_t rasterisedBefore) {
    const auto& n = s.platform.Renderer()->LastFrame();
    state.counters["svg_rasterised"] =
        double(s.platform.Renderer()->Textures().Rasterisations() - rasterisedBefore) / double(state.iterations());
    state.counters["sprites"] = n.sprites;
    state.counters["labels"] = n.labels;
    state.SetLabel(s.platform.Window().RendererName() + " " + std::string(SDL_GetCurrentVideoDriver()));
}

// Steady state: the world and the UI drawn and presented, every texture already made.
void BM_RenderFrame300Sprites40Labels(benchmark::State& state) {
    RenderScene s;
    if (!s.ok) {
        state.SkipWithError("no window could be opened");
        return;
    }
    const auto rasterised = s.platform.Renderer()->Textures().Rasterisations();
    for (auto _ : state) {
        s.platform.Renderer()->Draw(*s.engine);
        s.platform.Renderer()->Present();
    }
    Report(state, s, rasterised);
}
BENCHMARK(BM_RenderFrame300Sprites40Labels)->Unit(benchmark::kMillisecond);

// The same with every label's text new each frame (a counting timer on every label): the
// text cache misses and each label is rendered by the font engine again.
void BM_RenderFrameWithChangingLabels(benchmark::State& state) {
    RenderScene s;
    if (!s.ok) {
        state.SkipWithError("no window could be opened");
        return;
    }
    int frame = 0;
    const auto rasterised = s.platform.Renderer()->Textures().Rasterisations();
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < s.labels.size(); ++i) s.labels[i]->text = "Время " + std::to_string(frame * 40 + int(i));
        s.platform.Renderer()->Draw(*s.engine);
        s.platform.Renderer()->Present();
    }
    Report(state, s, rasterised);
}
BENCHMARK(BM_RenderFrameWithChangingLabels)->Unit(benchmark::kMillisecond);

// Whether a window opens with the video driver as it is now; the platform closes SDL's
// video again on its way out, so another driver can be tried after it.
bool WindowOpens() {
    engine::SdlPlatform probe;
    return probe.Open({});
}

// The display if there is one, else SDL's offscreen driver, else its dummy one. False when
// none of them opens a window.
bool ChooseVideoDriver() {
    if (std::getenv("SDL_VIDEODRIVER")) return WindowOpens();
    if (std::getenv("DISPLAY") && WindowOpens()) return true;
    for (const char* driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        if (WindowOpens()) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!ChooseVideoDriver()) {
        std::cout << "render_bench: skipped: no window can be opened here (neither on a display nor with SDL's "
                     "offscreen or dummy video driver, unless SDL_VIDEODRIVER names one)\n";
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
