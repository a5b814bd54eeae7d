// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/sdl/internal/KeptBackBuffer.h"
#include "engine/sdl/internal/SoftwareGl.h"

namespace engine {

namespace {

std::vector<std::string> RenderDriverNames() {
    std::vector<std::string> names;
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0) names.emplace_back(info.name);
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

void SdlWindow::Close() {
    renderer_.reset();  // before its window
    window_.reset();
}

GraphicsInterface SdlWindow::InterfaceOf(const std::string& name) {
    if (name == "opengles2") return GraphicsInterface::OpenGLES2;
    if (name == "opengl") return GraphicsInterface::OpenGL;
    if (name == "software") return GraphicsInterface::Software;
    if (name.rfind("direct3d", 0) == 0) return GraphicsInterface::Direct3D;
    if (name == "metal") return GraphicsInterface::Metal;
    return GraphicsInterface::Other;
}

bool SdlWindow::Open(const WindowOptions& o, std::string& error) {
    if (!o.renderer.empty()) {
        const auto drivers = RenderDriverNames();
        if (std::find(drivers.begin(), drivers.end(), o.renderer) == drivers.end()) {
            error = "unknown renderer '" + o.renderer + "' (this machine has: " + Joined(drivers) + ")";
            return false;
        }
    }
    // Left to choose (no --renderer, no SDL_RENDER_DRIVER), the software renderer stands in
    // for an OpenGL that would draw on the CPU itself: known before OpenGL is loaded where
    // the machine says so, else from the driver's name once it is.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);  // SDL_RENDER_DRIVER, or SDL's choice, not an earlier window's
    const bool ours = o.renderer.empty() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    standsInForOpenGL_ = ours && SoftwareGlForeseen();
    if (!OpenWith(o, standsInForOpenGL_ ? "software" : o.renderer, error)) return false;
    if (ours && !standsInForOpenGL_ && NamesSoftwareRasteriser(GlRendererOf(renderer_.get()))) {
        Close();
        standsInForOpenGL_ = true;
        if (!OpenWith(o, "software", error)) return false;
    }
    return true;
}

bool SdlWindow::OpenWith(const WindowOptions& o, const std::string& renderer, std::string& error) {
    if (!renderer.empty())
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    // The software renderer draws into the window's own pixels. Left to itself SDL would
    // still load OpenGL to show them through a texture.
    if (renderer == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = std::max(o.width, kMinimumWidth), h = std::max(o.height, kMinimumHeight);
    SDL_DisplayMode desktop;
    if (o.fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        // Without a window manager (a bare X server) a full-screen window keeps the size
        // it was created with while SDL reports the desktop's: create it that size.
        w = desktop.w;
        h = desktop.h;
    }
    window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                " (no display? run under xvfb-run, or set SDL_VIDEODRIVER=offscreen or dummy)";
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kMinimumWidth, kMinimumHeight);
    {
        // OpenGL, asked for or SDL's likely choice: a window whose back buffer is kept, where
        // the driver offers one; SDL makes the window anew with it for the renderer.
        std::unique_ptr<KeptBackBufferChoice> kept;
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (!driver || std::string(driver) == "opengl") kept = std::make_unique<KeptBackBufferChoice>(window_.get());
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
        if (!renderer_ && kept && kept->Chosen()) {
            kept.reset();  // not with that visual, then: SDL's own
            renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
        }
    }
    if (!renderer_) {
        error = std::string("cannot create the ") + (renderer.empty() ? "" : "'" + renderer + "' ") +
                "renderer: " + SDL_GetError() + " (try --renderer software)";
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_.get(), &info);
    rendererName_ = info.name;
    if (!o.renderer.empty() && rendererName_ != o.renderer) {
        // SDL falls back to another driver by itself; a game told which one to use must not.
        error = "the '" + o.renderer + "' renderer cannot run here (SDL offered '" + rendererName_ +
                "' instead; choose that with --renderer " + rendererName_ + ")";
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // The software renderer draws into the window's own pixels, which stay; an OpenGL back
    // buffer stays only where the driver says so.
    keepsPicture_ = rendererName_ == "software" || (rendererName_ == "opengl" && BackBufferKept(window_.get()));
    // The present waits for the display where the driver can; the frame cap sleeps for the
    // rest (and does it all where there is no vsync, as under a bare X server).
    SDL_RenderSetVSync(renderer_.get(), 1);
    pacer_.Reset();
    return true;
}

bool SdlWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    showAgain_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: showAgain_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                if (!e.key.repeat) SetFullScreen(!FullScreen());
                return true;
            }
            break;
        }
        default: break;
    }
    return false;
}

Vec2 SdlWindow::OutputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {float(w), float(h)};
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

SDL_Rect SdlWindow::ViewportFor(Vec2 screen) const {
    const Vec2 out = OutputSize();
    if (screen.x <= 0 || screen.y <= 0 || out.x <= 0 || out.y <= 0)
        return {0, 0, int(out.x), int(out.y)};
    const float scale = std::min(out.x / screen.x, out.y / screen.y);
    const int w = int(std::lround(screen.x * scale)), h = int(std::lround(screen.y * scale));
    return {(int(out.x) - w) / 2, (int(out.y) - h) / 2, w, h};
}

SdlScreenMapping SdlWindow::MappingFor(Vec2 screen) const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_.get(), &ww, &wh);
    const Vec2 out = OutputSize();
    // Events come in window coordinates; the viewport is in drawable pixels.
    const Vec2 window{static_cast<float>(ww), static_cast<float>(wh)};
    const float sx = out.x > 0 ? window.x / out.x : 1, sy = out.y > 0 ? window.y / out.y : 1;
    const SDL_Rect v = ViewportFor(screen);
    const auto f = [](int i) { return static_cast<float>(i); };
    return SdlScreenMapping(window, SDL_FRect{f(v.x) * sx, f(v.y) * sy, f(v.w) * sx, f(v.h) * sy}, screen);
}

void SdlWindow::WaitForNextFrame(int fps) {
    const std::int64_t period = FramePacer::PeriodFor(fps, RefreshRate());
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::int64_t sleep =
        pacer_.SleepBefore(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), period);
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(sleep));
}

}  // namespace engine
