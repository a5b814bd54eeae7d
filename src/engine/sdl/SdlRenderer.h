#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/sdl/SdlHandle.h"
#include "engine/sdl/SdlPostProcess.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"
#include "engine/sdl/SdlUiPainter.h"
#include "engine/sdl/SdlWorldPainter.h"

namespace engine {

class Camera;
class GraphicsDevice;
class SdlWindow;

// Draws each frame at the render step: the world through the main camera (its background
// colour, sprites and particles), the camera's post-processing profile over it, then the
// UI canvases on top; then presents. The picture is drawn into a texture of the drawing
// resolution and copied to the window: pixel for pixel, or at a lowered resolution scaled up
// (letterboxed when the shapes differ). A frame that would draw exactly what the last one
// drew (every sprite, label and effect in the same place and colour) is not drawn again:
// the last picture is shown once more.
class SdlRenderer : public EngineSystem {
public:
    SdlRenderer(SdlWindow& window, GraphicsDevice& device, const std::filesystem::path& contentRoot);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void OnRender(Engine& engine) override;  // Draw, then Present (skipped while minimised)
    // The game loop's pacing: with it on, each frame waits for its beat between drawing and
    // presenting, so frames reach the screen evenly however long each took to draw.
    void SetPaced(bool on) { paced_ = on; }

    struct FrameCounts {
        int sprites = 0, particles = 0, images = 0, labels = 0;
    };
    // The whole picture into the window's back buffer, not yet presented: read pixels now
    // for a screenshot.
    FrameCounts Draw(const Engine& engine);
    void Present();

    const FrameCounts& LastFrame() const { return last_; }
    // Frames drawn anew so far (a frame that shows the last picture again does not count).
    std::uint64_t DrawnFrames() const { return drawnFrames_; }
    SdlTextureCache& Textures() { return textures_; }
    SdlTextCache& Texts() { return text_; }

private:
    SDL_Texture* FrameTexture(Vec2 screen);
    FrameCounts DrawScene(const Ref<Camera>& camera, Vec2 screen);
    void ShowFrame(SDL_Texture* picture, Vec2 screen);

    SdlWindow& window_;
    GraphicsDevice& device_;
    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextCache text_;
    SdlPostProcess post_;
    SdlWorldPainter world_;
    SdlUiPainter ui_;
    SdlHandle<SDL_Texture> frame_;  // the last frame's picture
    int frameW_ = 0, frameH_ = 0;
    bool frameValid_ = false;
    bool paced_ = false;
    bool drawnIntoWindow_ = false;  // the software renderer's own pixels hold the last frame
    std::uint64_t frameHash_ = 0;
    std::uint64_t drawnFrames_ = 0;
    FrameCounts last_;
};

}  // namespace engine
