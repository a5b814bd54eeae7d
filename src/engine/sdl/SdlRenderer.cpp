#include "engine/sdl/SdlRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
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
    if (window_.Minimised()) return;
    Draw(engine);
    Present();
}

// A texture to draw into when the drawing resolution is not the window's own (a lowered
// resolution); null to draw straight into the window.
SDL_Texture* SdlRenderer::TargetFor(Vec2 screen) {
    const Vec2 out = window_.OutputSize();
    const int w = int(screen.x), h = int(screen.y);
    if (w == int(out.x) && h == int(out.y)) return nullptr;
    if (target_ && (w != targetW_ || h != targetH_)) target_.reset();
    if (!target_) {
        target_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (target_) SDL_SetTextureScaleMode(target_.get(), SDL_ScaleModeLinear);
        targetW_ = w;
        targetH_ = h;
    }
    return target_.get();
}

SdlRenderer::FrameCounts SdlRenderer::Draw(const Engine& engine) {
    const Vec2 screen = device_.ScreenSize();
    SDL_Texture* target = TargetFor(screen);
    SDL_SetRenderTarget(renderer_, target);
    last_ = DrawScene(engine, screen);
    if (target) ScaleToWindow(target, screen);
    textures_.EndFrame();
    text_.EndFrame();
    return last_;
}

// World, post-processing, UI: into the current target, `screen` pixels.
SdlRenderer::FrameCounts SdlRenderer::DrawScene(const Engine& engine, Vec2 screen) {
    FrameCounts n;
    const Ref<Camera> camera = Camera::Main(engine);
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer_, ColorByte(bg.r), ColorByte(bg.g), ColorByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (camera) {
        const int stride = device_.QualityLevel() < kFullParticlesFromLevel ? 2 : 1;
        const auto w = world_.Draw(engine, *camera, screen, stride);
        n.sprites = w.sprites;
        n.particles = w.particles;
        if (camera->postProcessProfile) post_.Apply(*camera->postProcessProfile, int(screen.x), int(screen.y));
    }
    const auto u = ui_.Draw(engine, screen);
    n.images = u.images;
    n.labels = u.labels;
    return n;
}

// The picture of a lowered resolution onto the window, with bars where the shapes differ.
void SdlRenderer::ScaleToWindow(SDL_Texture* picture, Vec2 screen) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst = window_.ViewportFor(screen);
    SDL_RenderCopy(renderer_, picture, nullptr, &dst);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
