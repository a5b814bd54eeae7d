// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResource.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/internal/Screenshot.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlRenderer.h"
#include "engine/setup/DefaultServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "support/TempDir.h"

namespace displaytest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

using SurfacePtr = engine::SdlHandle<SDL_Surface>;

inline Rgb PixelAt(const SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];  // ARGB8888, as Screenshot::Read gives
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Text in ink on the sky: no other pixel of the scene is this dark.
inline bool IsInk(Rgb c) { return std::max({c.r, c.g, c.b}) < 110; }

constexpr Rgb kSky{0x8E, 0xCA, 0xE6};
constexpr Rgb kCrate{0xF4, 0xA2, 0x61};

// A small level: the sky-blue camera, a crate sprite two units wide in the middle, and a
// canvas with an English label in the upper left and a Russian one along the bottom.
// The window opens in SetUp; without a display the test is skipped.
class DisplayScene : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("sprites/crate.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">)"
                  R"(<rect x="4" y="4" width="120" height="120" rx="16" fill="#F4A261" stroke="#8D6346" stroke-width="6"/>)"
                  R"(</svg>)");
        e = std::make_unique<engine::Engine>(engine::DefaultServices(dir.Path()));
        engine::RegisterRender(engine::Registry::Of(*e));
        platform = std::make_unique<engine::SdlPlatform>();
        if (!platform->Open(Options())) GTEST_SKIP() << "no display (or not this renderer) can be opened here";
        platform->Attach(*e);
        Build();
    }
    void TearDown() override {
        platform.reset();  // leaves the engine first
        e.reset();
    }
    virtual engine::WindowOptions Options() const { return {}; }

    void Build() {
        auto cam = e->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->backgroundColor = {kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1};

        auto crate = e->CreateObject("crate");
        crate->transform.SetLocalScale({2, 2, 1});
        crate->AddComponent<engine::SpriteRenderer>()
            ->sprite = engine::ContentLoader::Of(*e).Cache<engine::Sprite>().Get("sprites/crate.svg");

        auto canvas = e->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        english = AddLabel(*canvas, "Hello, world!", {0, 1}, {900, 140}, {60, -60}, 80,
                           engine::TextAlignment::UpperLeft);
        russian = AddLabel(*canvas, "Съешь же ещё этих мягких французских булок, да выпей чаю", {0.5f, 0},
                           {1600, 200}, {0, 60}, 64, engine::TextAlignment::MiddleCenter);
    }

    engine::SceneObject* AddLabel(engine::SceneObject& canvas, const std::string& text, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 at, float fontSize, engine::TextAlignment a) {
        auto o = e->CreateObject(text.substr(0, 5), &canvas);
        o->AddComponent<engine::UIRect>()->Pin(anchor, size, at);
        auto label = o->AddComponent<engine::Label>();
        label->text = text;
        label->fontSize = fontSize;
        label->alignment = a;
        return o.Get();
    }

    // Runs frames, then draws once more and reads the window's pixels before presenting.
    SurfacePtr Capture(int frames = 2) {
        for (int i = 0; i < frames; ++i) platform->Step(*e, 1.0f / 60);
        platform->Renderer()->Draw(*e);
        SurfacePtr s = engine::Screenshot::Read(platform->Window().Renderer());
        platform->Renderer()->Present();
        return s;
    }

    // Keeps a copy of the picture for a person to look at when SPLATFORM_SHOTS is set.
    void Keep(const std::string& name) {
        if (const char* d = std::getenv("SPLATFORM_SHOTS")) {
            std::filesystem::create_directories(d);
            platform->SaveScreenshot((std::filesystem::path(d) / (name + ".png")).string());
        }
    }

    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::SdlPlatform> platform;
    engine::Ref<engine::Camera> camera;
    engine::SceneObject* english = nullptr;
    engine::SceneObject* russian = nullptr;
};

// The scene in a window on the renderer the test's parameter names ("software", "opengl", ...).
template <typename Scene = DisplayScene>
class OnTheGivenRenderer : public Scene, public ::testing::WithParamInterface<std::string> {
protected:
    engine::WindowOptions Options() const override {
        engine::WindowOptions o;
        o.renderer = GetParam();
        return o;
    }
};

}  // namespace displaytest
