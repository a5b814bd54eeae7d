// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/internal/SdlEventPump.h"
#include "engine/sdl/internal/SdlInput.h"
#include "engine/sdl/internal/SdlWindow.h"
#include "engine/sdl/WindowOptions.h"

namespace engine {

class Engine;
class SdlRenderer;
class SdlNextScenePictures;

// The game on a desktop window: SDL's video, the window and renderer, the graphics device
// the game reads, the event pump and the frame loop.
//
//   SdlPlatform platform;
//   if (!platform.Open(options)) return 1;      // one line on stderr says why
//   platform.Attach(engine);                    // before the first scene
//   engine.AddSystem(&pointerRouting);          // ... and the other systems, in any order
//   platform.RunLoop(engine, [&] { return frames++ < n; });
//   platform.SaveScreenshot("shot.png");
//
// Game time stops while the window is minimised or unfocused; frames are paced to the
// graphics device's target frame rate.
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Initialises SDL's video and opens the window. False, with one line on stderr saying
    // what failed and what to do, when that cannot be done.
    bool Open(const WindowOptions& options);
    bool IsOpen() const { return opened_; }
    // After a failed Open: whether it was for want of a display (no video device opened,
    // or only SDL's invisible stand-ins when nobody asked for them).
    bool NoDisplay() const { return noDisplay_; }

    // Plugs the graphics device, the event pump and the renderer into `engine`. Attach
    // before the first scene loads (its components read the screen size when created). RunLoop
    // attaches by itself when this was not done. Detach (or destroy the platform) before
    // the engine goes.
    void Attach(Engine& engine);
    void Detach();

    // Runs frames until the window is closed or `keepGoing` returns false (asked before
    // each frame). Nothing runs when the window is not open. In a browser the browser runs
    // them, one per refresh: the call never returns (SdlFrameLoop.cpp, web/SdlFrameLoop.cpp),
    // so the platform, the engine and what `keepGoing` reads must not be on the stack.
    void RunLoop(Engine& engine, const std::function<bool()>& keepGoing);
    // One frame of `dt` seconds: events, window state, the engine's frame (which draws
    // and presents). No pacing.
    void Step(Engine& engine, float dt);

    // Draws the current state again and writes it to a PNG. False, with one line on
    // stderr, on failure.
    bool SaveScreenshot(const std::string& path);

    SdlWindow& Window() { return window_; }
    GraphicsDevice& Device() { return device_; }
    SdlRenderer* Renderer() { return renderer_.get(); }

private:
    void PollEvents();
    void SyncDevice();

    bool videoInitialised_ = false;
    bool ttfInitialised_ = false;
    bool controllersTried_ = false;
    bool controllersInitialised_ = false;
    bool opened_ = false;
    bool noDisplay_ = false;
    SdlWindow window_;
    GraphicsDevice device_;
    SdlInput input_;
    SdlEventPump pump_{window_, device_, input_};
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlNextScenePictures> nextScene_;  // makes a scene's pictures before it shows
    Engine* engine_ = nullptr;
    Vec2 lastOutput_;
};

}  // namespace engine
