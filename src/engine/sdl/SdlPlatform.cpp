// SPDX-License-Identifier: MIT
#include "engine/sdl/SdlPlatform.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/sdl/internal/Screenshot.h"
#include "engine/sdl/internal/SdlNextScenePictures.h"
#include "engine/sdl/internal/SdlPreferredLocale.h"
#include "engine/sdl/internal/SdlRenderer.h"
#include "engine/services/DeviceLanguage.h"

namespace engine {

namespace {

void Report(const std::string& line) { std::cerr << "splatform: " << line << "\n"; }

// The game reads no typed text, yet when SDL's X11 video starts, libX11 opens an input
// method and parses the locale's whole compose table for it (the key sequences for typing
// accented letters), a good share of the start to the first frame. An empty table for that opening, then the
// environment as it was; key presses arrive as before. A table named in XCOMPOSEFILE is left alone.
class NoComposeTable {
public:
    NoComposeTable() : set_(std::getenv(kName) == nullptr) {
        if (set_) setenv(kName, "/dev/null", 0);
    }
    ~NoComposeTable() {
        if (set_) unsetenv(kName);
    }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    static constexpr const char* kName = "XCOMPOSEFILE";
    bool set_;
};

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    Detach();
    nextScene_.reset();
    renderer_.reset();
    window_.Close();  // before SDL's video goes
    input_.CloseControllers();
    if (ttfInitialised_) TTF_Quit();
    if (controllersInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlPlatform::Open(const WindowOptions& options) {
    // Touches are pointers of their own; SDL's mouse events made from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const int started = [] {
        NoComposeTable noCompose;
        return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }();
    if (started != 0) {
        noDisplay_ = true;
        Report(std::string("no display to open a window on (") + SDL_GetError() +
               "); to play without one, use --headless");
        return false;
    }
    videoInitialised_ = true;
    // SDL falls back to drivers that draw nowhere; a window nobody sees is no use unless
    // SDL_VIDEODRIVER asked for one of them (tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        noDisplay_ = true;
        Report("no display to open a window on (only SDL's '" + driver + "' video driver started); to play without one, use --headless");
        return false;
    }
    if (TTF_Init() != 0) {
        Report(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    ttfInitialised_ = true;
    std::string error;
    if (!window_.Open(options, error)) {
        Report(error);
        return false;
    }
    device_.SetInterface(window_.Interface());
    device_.SetStandsInForOpenGL(window_.StandsInForOpenGL());
    SyncDevice();
    opened_ = true;
    return true;
}

void SdlPlatform::Attach(Engine& engine) {
    if (engine_ == &engine || !opened_) return;
    Detach();
    // A renderer per engine: its textures come from that engine's content folder.
    nextScene_.reset();
    renderer_ = std::make_unique<SdlRenderer>(window_, device_, Resources::Of(engine).Root());
    nextScene_ = std::make_unique<SdlNextScenePictures>(renderer_->Textures(), device_);
    engine.AddSystem(&device_);
    engine.AddSystem(&pump_);
    engine.AddSystem(renderer_.get());
    engine.AddSystem(nextScene_.get());
    // With a window, the desktop's preferred language comes first (then the environment).
    engine.GetDeviceLanguage().SetPlatformSource(&SdlPreferredLocale);
    engine_ = &engine;
}

void SdlPlatform::Detach() {
    if (!engine_) return;
    engine_->RemoveSystem(nextScene_.get());
    engine_->RemoveSystem(renderer_.get());
    engine_->RemoveSystem(&pump_);
    engine_->RemoveSystem(&device_);
    engine_->GetDeviceLanguage().SetPlatformSource(nullptr);
    engine_ = nullptr;
}

void SdlPlatform::Step(Engine& engine, float dt) {
    if (!opened_) return;
    Attach(engine);
    PollEvents();
    SyncDevice();
    engine.SetPaused(window_.ShouldPause());
    engine.RunFrame(dt);
    // Game controllers are a bonus: without them the keyboard and the screen still play.
    // Looking for them scans the devices, so it waits until the first frame is on the
    // screen; the ones already plugged in are announced at the next frame's events.
    if (!controllersTried_) {
        controllersTried_ = true;
        controllersInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
}

void SdlPlatform::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!window_.HandleEvent(e)) pump_.Queue(e);
    }
}

// The game's requests go to the window; the window's real size and state come back.
void SdlPlatform::SyncDevice() {
    if (device_.TakeModeRequest()) window_.SetFullScreen(device_.FullScreen());
    const Vec2 out = window_.OutputSize();
    if (!(out == lastOutput_)) {
        device_.SetWindowSize(int(out.x), int(out.y), window_.RefreshRate());
        lastOutput_ = out;
    }
    device_.SetFullScreenState(window_.FullScreen());
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    if (!renderer_ || !engine_) {
        Report("cannot take a screenshot: no frame has been drawn");
        return false;
    }
    renderer_->Draw(*engine_);
    std::string error;
    const bool ok = Screenshot::SavePng(window_.Renderer(), path, error);
    renderer_->Present();
    if (!ok) Report(error);
    return ok;
}

}  // namespace engine
