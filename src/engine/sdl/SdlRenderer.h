#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/sdl/SdlHandle.h"
#include "engine/sdl/SdlPostProcess.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/SdlUiPainter.h"
#include "engine/sdl/SdlWorldPainter.h"

namespace engine {

class GraphicsDevice;
class SdlWindow;

// Draws each frame at the render step: the world through the main camera (its background
// colour, sprites and particles), the camera's post-processing profile over it, then the
// UI canvases on top; then presents. At a lowered resolution the picture is drawn into a
// texture of that size and scaled up to the window (letterboxed when the shapes differ).
class SdlRenderer : public EngineSystem {
public:
    SdlRenderer(SdlWindow& window, GraphicsDevice& device, const std::filesystem::path& contentRoot);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void OnRender(Engine& engine) override;  // Draw, then Present (skipped while minimised)

    struct FrameCounts {
        int sprites = 0, particles = 0, images = 0, labels = 0;
    };
    // The whole picture into the window's back buffer, not yet presented: read pixels now
    // for a screenshot.
    FrameCounts Draw(const Engine& engine);
    void Present();

    const FrameCounts& LastFrame() const { return last_; }
    SdlTextureCache& Textures() { return textures_; }
    SdlTextCache& Texts() { return text_; }

private:
    SDL_Texture* TargetFor(Vec2 screen);
    FrameCounts DrawScene(const Engine& engine, Vec2 screen);
    void ScaleToWindow(SDL_Texture* picture, Vec2 screen);

    SdlWindow& window_;
    GraphicsDevice& device_;
    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextCache text_;
    SdlPostProcess post_;
    SdlWorldPainter world_;
    SdlUiPainter ui_;
    SdlHandle<SDL_Texture> target_;
    int targetW_ = 0, targetH_ = 0;
    FrameCounts last_;
};

}  // namespace engine
