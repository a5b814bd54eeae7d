#include "engine/sdl/SdlRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameHash.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/SdlColor.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

namespace {

// Below this quality level only every other particle is drawn.
constexpr int kFullParticlesFromLevel = 2;

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, GraphicsDevice& device, const std::filesystem::path& contentRoot)
    : EngineSystem(SystemPhase::Presentation),
      window_(window),
      device_(device),
      renderer_(window.Renderer()),
      textures_(renderer_, contentRoot),
      text_(renderer_),
      post_(renderer_),
      world_(renderer_, textures_),
      ui_(renderer_, textures_, text_) {}

void SdlRenderer::OnRender(Engine& engine) {
    if (window_.Minimised()) {
        if (paced_) window_.WaitForNextFrame(device_.TargetFrameRate());
        return;
    }
    Draw(engine);
    // Waiting after the drawing, not before the next frame's work: a frame that draws anew
    // (20 ms on the software renderer) and one that shows the last picture again (1 ms)
    // then reach the screen on the same beat.
    if (paced_) window_.WaitForNextFrame(device_.TargetFrameRate());
    Present();
}

// The picture of the last frame drawn, at the drawing resolution; null where the renderer
// cannot draw into textures (then every frame is drawn into the window).
SDL_Texture* SdlRenderer::FrameTexture(Vec2 screen) {
    const int w = int(screen.x), h = int(screen.y);
    if (w <= 0 || h <= 0) return nullptr;
    if (frame_ && (w != frameW_ || h != frameH_)) frame_.reset();
    if (!frame_) {
        frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        frameW_ = w;
        frameH_ = h;
        frameValid_ = false;
        if (!frame_) return nullptr;
        SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    }
    return frame_.get();
}

SdlRenderer::FrameCounts SdlRenderer::Draw(const Engine& engine) {
    const Vec2 screen = device_.ScreenSize();
    const Ref<Camera> camera = Camera::Main(engine);
    const int stride = device_.QualityLevel() < kFullParticlesFromLevel ? 2 : 1;

    // What the frame shows, without drawing it yet.
    FrameHash hash;
    hash.Add(screen.x).Add(screen.y);
    if (camera) {
        const Color bg = camera->backgroundColor;
        hash.Add(1).Add(bg.r).Add(bg.g).Add(bg.b);
        hash.Add(world_.Plan(engine, *camera, screen, stride));
        if (const PostProcessProfileRef& p = camera->postProcessProfile) {
            hash.Add(p->vignetteIntensity).Add(p->vignetteSmoothness).Add(p->vignetteColor.r).Add(p->vignetteColor.g);
            hash.Add(p->vignetteColor.b).Add(p->vignetteColor.a).Add(p->tint.r).Add(p->tint.g).Add(p->tint.b).Add(p->tint.a);
        }
    }
    hash.Add(ui_.Plan(engine, screen));

    // An unchanged picture (the idle menu, a level at rest) is shown again, not drawn again.
    // The software renderer draws straight into the window's own pixels, which keep the
    // last picture; the others keep it in a texture, as their back buffer does not.
    const Vec2 out = window_.OutputSize();
    const bool ownPixels = window_.Interface() == GraphicsInterface::Software && int(screen.x) == int(out.x) &&
                           int(screen.y) == int(out.y);
    if (ownPixels) frame_.reset();
    SDL_Texture* frame = ownPixels ? nullptr : FrameTexture(screen);
    if (ownPixels != drawnIntoWindow_) frameValid_ = false;
    if ((!frame && !ownPixels) || !frameValid_ || hash.Value() != frameHash_) {
        SDL_SetRenderTarget(renderer_, frame);
        last_ = DrawScene(camera, screen);
        frameValid_ = frame != nullptr || ownPixels;
        drawnIntoWindow_ = ownPixels;
        frameHash_ = hash.Value();
        ++drawnFrames_;
        // The caches count drawn frames: a picture that stands still keeps what it shows.
        textures_.EndFrame();
        text_.EndFrame();
    }
    if (frame) ShowFrame(frame, screen);
    return last_;
}

// World, post-processing, UI, as planned: into the current target, `screen` pixels.
SdlRenderer::FrameCounts SdlRenderer::DrawScene(const Ref<Camera>& camera, Vec2 screen) {
    FrameCounts n;
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer_, ColorByte(bg.r), ColorByte(bg.g), ColorByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (camera) {
        const auto w = world_.Paint();
        n.sprites = w.sprites;
        n.particles = w.particles;
        if (camera->postProcessProfile) post_.Apply(*camera->postProcessProfile, int(screen.x), int(screen.y));
    }
    const auto u = ui_.Paint();
    n.images = u.images;
    n.labels = u.labels;
    return n;
}

// The frame's picture onto the window: pixel for pixel, or (a lowered resolution) scaled
// up with bars where the shapes differ.
void SdlRenderer::ShowFrame(SDL_Texture* picture, Vec2 screen) {
    SDL_SetRenderTarget(renderer_, nullptr);
    const Vec2 out = window_.OutputSize();
    if (int(screen.x) == int(out.x) && int(screen.y) == int(out.y)) {
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
        return;
    }
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst = window_.ViewportFor(screen);
    SDL_RenderCopy(renderer_, picture, nullptr, &dst);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
