// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/FrameDamage.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlPostProcess.h"
#include "engine/sdl/internal/SdlTextCache.h"
#include "engine/sdl/internal/SdlTextureCache.h"
#include "engine/sdl/internal/SdlUiPainter.h"
#include "engine/sdl/internal/SdlWorldPainter.h"

namespace engine {

class Camera;
class GraphicsDevice;
class SdlWindow;

// Draws each frame at the render step: the world through the main camera (its background
// colour, sprites and particles), the camera's post-processing profile over it, then the
// UI canvases on top; then presents. Only the places where the picture changed are drawn
// again (FrameDamage): into the window itself where its pixels outlive a present (the
// software renderer's, or a back buffer the driver keeps), else into a texture of the
// drawing resolution that is copied to the window, pixel for pixel or at a lowered
// resolution scaled up (letterboxed when the shapes differ). A frame that would draw
// exactly what the last one drew is neither drawn nor presented: the window keeps showing
// the last picture, until it is shown, exposed or resized (then it is presented again).
class SdlRenderer : public EngineSystem {
public:
    SdlRenderer(SdlWindow& window, GraphicsDevice& device, const std::filesystem::path& contentRoot);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws what changed, then presents it (nothing while minimised, no present when nothing
    // changed and the window lost nothing).
    void OnRender(Engine& engine) override;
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
    // What shows a finished frame on the screen: SDL_RenderPresent unless told otherwise
    // (a test counts the presents).
    void SetPresenter(std::function<void(SDL_Renderer*)> present) { present_ = std::move(present); }
    std::uint64_t PresentedFrames() const { return presentedFrames_; }

    const FrameCounts& LastFrame() const { return last_; }
    // Frames drawn anew so far, wholly or in part (a frame that shows the last picture again
    // does not count), and the pixels drawn again in them.
    std::uint64_t DrawnFrames() const { return drawnFrames_; }
    // Frames planned so far (what is drawn where, compared with the last frame): a frame
    // that lays out just what the last one did is not.
    std::uint64_t PlannedFrames() const { return plannedFrames_; }
    std::uint64_t RedrawnPixels() const { return redrawnPixels_; }
    // The regions the last Draw drew again (none for an unchanged picture).
    const std::vector<PixelRect>& LastRegions() const { return lastRegions_; }
    // The next frame is drawn whole, as if nothing of the last one were kept.
    void RedrawWhole();
    SdlTextureCache& Textures() { return textures_; }
    SdlTextCache& Texts() { return text_; }

private:
    enum class Target { None, Window, Texture };
    Target ChooseTarget(Vec2 screen) const;
    SDL_Texture* FrameTexture(Vec2 screen);
    static std::uint64_t ProfileLook(const PostProcessProfile& p);
    // Plans the frame and draws again what changed into the target; true when anything did.
    bool DrawChanges(const Engine& engine);
    FrameCounts DrawRegion(const Ref<Camera>& camera, Color bg, const PixelRect& region, Vec2 screen);
    void ShowFrame(SDL_Texture* picture, Vec2 screen);

    SdlWindow& window_;
    GraphicsDevice& device_;
    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextCache text_;
    SdlPostProcess post_;
    SdlWorldPainter world_;
    SdlUiPainter ui_;
    SdlHandle<SDL_Texture> frame_;  // the last frame's picture, when drawn into a texture
    int frameW_ = 0, frameH_ = 0;
    bool frameOnWindow_ = false;  // the frame's texture was copied onto the window since the last present
    bool paced_ = false;
    Target target_ = Target::None;
    FrameDamage damage_;
    std::vector<SdlTextureCache::Request> wanted_;  // this frame's pictures, the world's and the UI's
    std::vector<DrawnThing> things_;
    std::vector<PixelRect> lastRegions_;
    std::function<void(SDL_Renderer*)> present_;
    std::uint64_t presentedFrames_ = 0;
    std::uint64_t drawnFrames_ = 0;
    std::uint64_t plannedFrames_ = 0;
    std::optional<std::uint64_t> lastStamp_;  // what the last planned frame laid out; none with particles
    std::uint64_t redrawnPixels_ = 0;
    FrameCounts last_;
};

}  // namespace engine
