// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/FramePacer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlScreenMapping.h"
#include "engine/sdl/WindowOptions.h"

namespace engine {

// The game window and its SDL renderer: opening with a chosen render driver, full screen
// (F11, Alt+Enter), the minimised and focus state that pause game time, and pacing to a
// target frame rate. SDL's video subsystem must be initialised first (SdlPlatform does).
class SdlWindow {
public:
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 360;

    SdlWindow() = default;
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False, with `error` set to one line saying what failed and what to do.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    const std::string& RendererName() const { return rendererName_; }
    // The software renderer, chosen by the window because OpenGL here would draw on the
    // CPU itself (see SoftwareGl.h); never when a renderer was asked for.
    bool StandsInForOpenGL() const { return standsInForOpenGL_; }
    GraphicsInterface Interface() const { return InterfaceOf(rendererName_); }
    static GraphicsInterface InterfaceOf(const std::string& sdlRendererName);

    // Window events and the full-screen keys. True when the event was the window's alone
    // (F11, Alt+Enter): the game should not see that key as well.
    bool HandleEvent(const SDL_Event& e);
    bool QuitRequested() const { return quit_; }
    bool Minimised() const { return minimised_; }
    bool Focused() const { return focused_; }
    // Game time stops while the window is minimised or in the background.
    bool ShouldPause() const { return minimised_ || !focused_; }
    // The window was shown, exposed or resized since the last call: what it shows may be
    // lost, so the picture must be presented again even where nothing in it changed.
    bool TakeShowAgain() { return std::exchange(showAgain_, false); }

    bool FullScreen() const;
    void SetFullScreen(bool on);

    // The window's drawable size in pixels (larger than its size on HiDPI screens).
    Vec2 OutputSize() const;
    int RefreshRate() const;
    // Where a picture of `screen` pixels goes in the drawable, keeping its aspect (bars
    // left and right, or above and below, when the window's shape differs).
    SDL_Rect ViewportFor(Vec2 screen) const;
    SdlScreenMapping MappingFor(Vec2 screen) const;

    // Sleeps (never spins) until the next frame of a steady 1/fps beat is due (0 or less:
    // the display's refresh rate). A frame that ran more than a frame late starts the beat anew.
    void WaitForNextFrame(int fps);
    // The window's pixels still hold the last picture after a present (the software
    // renderer's own, or an OpenGL back buffer the driver keeps): a frame may draw only
    // what changed straight into the window.
    bool KeepsPicture() const { return keepsPicture_; }

private:
    bool OpenWith(const WindowOptions& options, const std::string& renderer, std::string& error);

    SdlHandle<SDL_Window> window_;
    SdlHandle<SDL_Renderer> renderer_;  // destroyed before its window (Close, and member order)
    std::string rendererName_;
    bool quit_ = false;
    bool minimised_ = false;
    bool focused_ = true;  // under a bare X server no focus event may ever come
    bool showAgain_ = false;
    bool keepsPicture_ = false;
    bool standsInForOpenGL_ = false;
    FramePacer pacer_;
};

}  // namespace engine
