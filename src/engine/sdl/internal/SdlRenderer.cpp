// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlRenderer.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameHash.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/sdl/internal/SdlColor.h"
#include "engine/sdl/internal/SdlWindow.h"

namespace engine {

namespace {

// Below this quality level only every other particle is drawn.
constexpr int kFullParticlesFromLevel = 2;
// What draws the frame's background and its post-processing, for FrameDamage (components
// are told apart by their addresses, which are never this small).
constexpr std::uint64_t kBackgroundSource = 1, kPostProcessSource = 2;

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
    const bool changed = DrawChanges(engine);
    // Waiting after the drawing, not before the next frame's work: a frame that draws anew
    // and one that draws little then reach the screen on the same beat.
    if (paced_) window_.WaitForNextFrame(device_.TargetFrameRate());
    // An unchanged picture is not presented again: the window still shows it. A present
    // costs more than anything else such a frame does (the software renderer sends the
    // whole window to the display; OpenGL swaps, or copies its kept picture over).
    const bool lost = window_.TakeShowAgain();
    if (changed || lost) Present();
}

// The picture of the last frame drawn, at the drawing resolution; null where the renderer
// cannot draw into textures.
SDL_Texture* SdlRenderer::FrameTexture(Vec2 screen) {
    const int w = int(screen.x), h = int(screen.y);
    if (w <= 0 || h <= 0) return nullptr;
    if (frame_ && (w != frameW_ || h != frameH_)) frame_.reset();
    if (!frame_) {
        frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        frameW_ = w;
        frameH_ = h;
        damage_.Forget();  // a new texture holds no picture yet
        if (!frame_) return nullptr;
        SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
    }
    return frame_.get();
}

std::uint64_t SdlRenderer::ProfileLook(const PostProcessProfile& p) {
    FrameHash look;
    look.Add(p.vignetteIntensity).Add(p.vignetteSmoothness).Add(p.vignetteColor.r).Add(p.vignetteColor.g);
    look.Add(p.vignetteColor.b).Add(p.vignetteColor.a).Add(p.tint.r).Add(p.tint.g).Add(p.tint.b).Add(p.tint.a);
    return look.Value();
}

// Where this frame is drawn. The window itself where its pixels are known to outlive a
// present: the software renderer's own pixels, or a back buffer the driver keeps. Else a
// texture that keeps the picture, copied to the window (and scaled there, at a lowered
// resolution).
SdlRenderer::Target SdlRenderer::ChooseTarget(Vec2 screen) const {
    const Vec2 out = window_.OutputSize();
    const bool fullSize = int(screen.x) == int(out.x) && int(screen.y) == int(out.y);
    if (fullSize && window_.KeepsPicture()) return Target::Window;
    return Target::Texture;
}

SdlRenderer::FrameCounts SdlRenderer::Draw(const Engine& engine) {
    DrawChanges(engine);
    if (frame_) ShowFrame(frame_.get(), device_.ScreenSize());
    return last_;
}

bool SdlRenderer::DrawChanges(const Engine& engine) {
    const Vec2 screen = device_.ScreenSize();
    const PixelRect whole{0, 0, int(screen.x), int(screen.y)};
    const Ref<Camera> camera = Camera::Main(engine);
    const int stride = device_.QualityLevel() < kFullParticlesFromLevel ? 2 : 1;

    // What the frame draws, back to front, without drawing it yet: the background, the
    // world, its post-processing, the UI.
    things_.clear();
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    things_.push_back({whole, FrameHash().Add(bg.r).Add(bg.g).Add(bg.b).Value(), kBackgroundSource});
    // The pictures of both first, made together: a scene's first frame rasterises the
    // world's and the UI's side by side.
    wanted_.clear();
    if (camera) {
        const auto& world = world_.Lay(engine, *camera, screen, stride);
        wanted_.insert(wanted_.end(), world.begin(), world.end());
    }
    const auto& ui = ui_.Lay(engine, screen);
    wanted_.insert(wanted_.end(), ui.begin(), ui.end());
    textures_.Prepare(wanted_);

    Target target = ChooseTarget(screen);
    if (target != target_) damage_.Forget();
    target_ = target;
    SDL_Texture* frame = nullptr;
    if (target == Target::Texture) {
        frame = FrameTexture(screen);
        if (!frame) damage_.Forget();  // no texture here: drawn whole into the window, every frame
    } else {
        frame_.reset();
    }

    // A frame that lays out exactly what the last one did is not planned at all: no piece
    // list, no text looked up, nothing compared. Most frames of an idle screen are such
    // frames (a cloud drifting under a pixel lays out the same).
    const PostProcessProfile* profile = camera ? camera->postProcessProfile.get() : nullptr;
    FrameHash stamp;
    stamp.Add(screen.x).Add(screen.y).Add(bg.r).Add(bg.g).Add(bg.b);
    stamp.Add(std::uint64_t(profile ? ProfileLook(*profile) : 0));
    // Pictures made or dropped since may be found where none was.
    stamp.Add(std::uint64_t(textures_.Count())).Add(std::uint64_t(textures_.Rasterisations()));
    stamp.Add(std::uint64_t(text_.Count()));
    const bool stamped = !camera || world_.Fingerprint(stamp);
    ui_.Fingerprint(stamp);
    if (stamped && damage_.Known() && lastStamp_ == stamp.Value()) {
        lastRegions_.clear();
        return false;
    }
    lastStamp_ = stamped ? std::optional<std::uint64_t>(stamp.Value()) : std::nullopt;
    ++plannedFrames_;

    if (camera) {
        world_.Plan(things_);
        if (profile) things_.push_back({whole, ProfileLook(*profile), kPostProcessSource});
    }
    ui_.Plan(things_);

    lastRegions_ = damage_.Next(std::move(things_), whole);
    things_ = {};

    // Only what changed is drawn again; an unchanged picture (the idle menu, a level at
    // rest) is shown again, not drawn again.
    if (!lastRegions_.empty()) {
        SDL_SetRenderTarget(renderer_, frame);
        last_ = {};
        for (const PixelRect& r : lastRegions_) {
            const FrameCounts n = DrawRegion(camera, bg, r, screen);
            last_.sprites += n.sprites, last_.particles += n.particles, last_.images += n.images;
            last_.labels += n.labels;
            redrawnPixels_ += std::uint64_t(r.Area());
        }
        ++drawnFrames_;
        // The caches count drawn frames: a picture that stands still keeps what it shows.
        textures_.EndFrame();
        text_.EndFrame();
    }
    return !lastRegions_.empty();
}

void SdlRenderer::RedrawWhole() { damage_.Forget(); }

// The background, the world, post-processing and the UI inside `region` of the current
// target.
SdlRenderer::FrameCounts SdlRenderer::DrawRegion(const Ref<Camera>& camera, Color bg, const PixelRect& region,
                                                 Vec2 screen) {
    FrameCounts n;
    const SDL_Rect clip{region.x, region.y, region.w, region.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ColorByte(bg.r), ColorByte(bg.g), ColorByte(bg.b), 255);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (camera) {
        const auto w = world_.Paint(region);
        n.sprites = w.sprites;
        n.particles = w.particles;
        if (camera->postProcessProfile) post_.Apply(*camera->postProcessProfile, int(screen.x), int(screen.y), &clip);
    }
    const auto u = ui_.Paint(region);
    n.images = u.images;
    n.labels = u.labels;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return n;
}

// The frame's picture onto the window: pixel for pixel, or (a lowered resolution) scaled
// up with bars where the shapes differ.
void SdlRenderer::ShowFrame(SDL_Texture* picture, Vec2 screen) {
    SDL_SetRenderTarget(renderer_, nullptr);
    frameOnWindow_ = true;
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

void SdlRenderer::Present() {
    // A picture kept in a texture is copied onto the window first.
    if (frame_ && !frameOnWindow_) ShowFrame(frame_.get(), device_.ScreenSize());
    if (present_)
        present_(renderer_);
    else
        SDL_RenderPresent(renderer_);
    frameOnWindow_ = false;  // a back buffer is undefined after a present, unless kept
    ++presentedFrames_;
}

}  // namespace engine
