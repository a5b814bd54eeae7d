// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// The graphics interfaces the game can tell apart; weak devices run OpenGLES2.
enum class GraphicsInterface { Headless, Software, OpenGL, OpenGLES2, OpenGLES3, Direct3D, Metal, Other };

// "OpenGLES2", "Software", ... as the device log line prints it.
const char* GraphicsInterfaceName(GraphicsInterface g);

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    // The text form the device log line uses: "1280 x 720 @ 60Hz".
    std::string ToString() const;
};

// What the game may know and change about the screen and the graphics hardware: the
// interface in use, the quality levels, the screen size, the resolution and the target
// frame rate. The window backend feeds it the real values; headless runs use the fixed
// values it starts with, so every game rule that reads the screen is testable.
//
// It is an engine system so that the game finds it with Engine::FindSystem; GraphicsDevice::Of
// is the short form.
class GraphicsDevice : public EngineSystem {
public:
    // A headless device: 1280 x 720 at 60 Hz, interface Headless, quality "High".
    GraphicsDevice();

    static GraphicsDevice& Of(Engine& e);  // throws std::logic_error when none was added

    GraphicsInterface Interface() const { return interface_; }
    const char* InterfaceName() const { return GraphicsInterfaceName(interface_); }

    // Quality levels, lowest first; the renderer draws fewer particles below "Medium".
    const std::vector<std::string>& QualityLevelNames() const { return qualityNames_; }
    int QualityLevel() const { return qualityLevel_; }
    void SetQualityLevel(int index);  // clamped to the list

    // The size in pixels that the game draws at: the window's drawable size, or the lowered
    // resolution when one is set.
    int ScreenWidth() const { return resolution_.width; }
    int ScreenHeight() const { return resolution_.height; }
    Vec2 ScreenSize() const { return {float(resolution_.width), float(resolution_.height)}; }
    const Resolution& CurrentResolution() const { return resolution_; }
    bool FullScreen() const { return fullScreen_; }
    // Asks for a drawing resolution (smaller than the window: drawn small and scaled up)
    // and full screen or not. Headless, the values are taken as they are.
    void SetResolution(int width, int height, bool fullScreen);

    // Frames per second the window loop paces to; 0 or less means the display's rate.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // The software renderer was chosen because OpenGL would have drawn on the CPU too (no
    // graphics card): it draws what OpenGL would, so the game keeps the OpenGL look there.
    bool StandsInForOpenGL() const { return standsInForOpenGL_; }

    // --- fed by the window backend ----------------------------------------------------
    void SetInterface(GraphicsInterface g) { interface_ = g; }
    void SetStandsInForOpenGL(bool on) { standsInForOpenGL_ = on; }
    // The window's drawable size changed (or full screen was toggled by the player). A
    // lowered resolution keeps its scale relative to the window.
    void SetWindowSize(int width, int height, int refreshRate);
    // Reports a state that differs from the last known one through fullScreenChanged.
    void SetFullScreenState(bool on);
    // The window went into or out of full screen other than as the game asked through
    // SetResolution: the player's F11 or Alt+Enter, or the window manager.
    Event<bool> fullScreenChanged;
    // Set when the game asked for a new resolution or full-screen state since the last call.
    bool TakeModeRequest();

private:
    GraphicsInterface interface_ = GraphicsInterface::Headless;
    std::vector<std::string> qualityNames_{"Very Low", "Low", "Medium", "High"};
    int qualityLevel_ = 3;
    Resolution resolution_{1280, 720, 60};
    int windowWidth_ = 1280;
    int windowHeight_ = 720;
    float resolutionScale_ = 1;
    bool fullScreen_ = false;
    bool modeRequested_ = false;
    bool standsInForOpenGL_ = false;
    int targetFrameRate_ = 60;
};

}  // namespace engine
