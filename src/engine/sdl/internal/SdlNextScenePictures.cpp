// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlNextScenePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"
#include "engine/sdl/internal/WholePixels.h"

namespace engine {

namespace {

void AddSprites(const SceneObject& o, const Camera& camera, Vec2 screen, std::vector<SdlTextureCache::Request>& out) {
    if (!o.ActiveInHierarchy()) return;
    const float ppu = camera.PixelsPerUnit(screen);
    for (const auto& c : o.Components()) {
        const auto* r = dynamic_cast<const SpriteRenderer*>(c.get());
        if (!r || !r->IsAlive() || !r->enabled || !r->sprite || r->color.a <= 0) continue;
        const Sprite& s = *r->sprite;
        const Vec3 scale = o.transform.LossyScale();
        const float w = static_cast<float>(s.widthPx) / s.pixelsPerUnit * std::fabs(scale.x) * ppu;
        const float h = static_cast<float>(s.heightPx) / s.pixelsPerUnit * std::fabs(scale.y) * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        // Where the painter places it, from its pivot's screen point (top-left origin). Only
        // what touches the screen, or lies a little beside it: scenery drifts in sideways
        // once the scene runs. (The deep soil just below a level's map is never drawn.)
        const Vec2 p = camera.WorldToScreenPoint(o.transform.Position(), screen);
        const Vec2 pivot{p.x, screen.y - p.y};
        const bool fx = r->flipX != (scale.x < 0), fy = r->flipY != (scale.y < 0);
        const float left = pivot.x - (fx ? 1 - s.pivot.x : s.pivot.x) * w;
        const float top = pivot.y - (fy ? s.pivot.y : 1 - s.pivot.y) * h;
        const float beside = screen.x / 4;
        // Upside down counts as upright: the painter mirrors it both ways instead of turning it.
        const float turn = std::fmod(std::fabs(o.transform.Rotation()), 360.0f);
        const bool upright = turn < 1e-3f || std::fabs(turn - 180) < 1e-3f;
        const float turnReach = upright ? 0 : w + h;  // a turned picture reaches round its pivot
        if (left + w + beside + turnReach <= 0 || left - beside - turnReach >= screen.x ||
            top + h + turnReach <= 0 || top - turnReach >= screen.y)
            continue;
        // As the world painter sizes it: upright in whole pixels, the same wherever it stands
        // (scenery drifts from its first frame on); turned, rounded and smoothed.
        const int width = upright ? SteadyLength(w) : int(std::lround(w));
        const int height = upright ? SteadyLength(h) : int(std::lround(h));
        if (width < 1 || height < 1) continue;
        out.push_back({r->sprite.get(), width, height});
    }
    for (const auto& child : o.Children()) AddSprites(*child, camera, screen, out);
}

void AddImages(const std::vector<std::shared_ptr<SceneObject>>& roots, Vec2 screen,
               std::vector<SdlTextureCache::Request>& out) {
    for (const UIElement& el : CollectUIElements(roots, screen)) {
        const ScreenRect& r = el.rect;
        for (const auto& c : el.object->Components()) {
            const auto* image = dynamic_cast<const Image*>(c.get());
            if (!image || !image->IsAlive() || !image->enabled || !image->sprite) continue;
            const Sprite& s = *image->sprite;
            // As the UI painter sizes it: fitted, or filling its rectangle.
            float w = r.w, h = r.h;
            if (image->preserveAspect && s.widthPx > 0 && s.heightPx > 0) {
                const float k = std::min(r.w / static_cast<float>(s.widthPx), r.h / static_cast<float>(s.heightPx));
                w = static_cast<float>(s.widthPx) * k;
                h = static_cast<float>(s.heightPx) * k;
            }
            const int width = SteadyLength(w), height = SteadyLength(h);
            if (width >= 1 && height >= 1) out.push_back({image->sprite.get(), width, height});
        }
    }
}

}  // namespace

SdlNextScenePictures::SdlNextScenePictures(SdlTextureCache& textures, GraphicsDevice& device)
    : EngineSystem(SystemPhase::Presentation), textures_(textures), device_(device) {}

std::vector<SdlTextureCache::Request> SdlNextScenePictures::PicturesOf(
    const std::vector<std::shared_ptr<SceneObject>>& roots, Vec2 screen) {
    std::vector<SdlTextureCache::Request> out;
    if (screen.x <= 0 || screen.y <= 0) return out;
    if (const Ref<Camera> camera = Camera::Main(roots))
        for (const auto& root : roots) AddSprites(*root, *camera, screen, out);
    AddImages(roots, screen, out);
    return out;
}

bool SdlNextScenePictures::ReadyFor(Engine&, const std::vector<std::shared_ptr<SceneObject>>& roots) {
    const Vec2 screen = device_.ScreenSize();
    const std::shared_ptr<SceneObject> first = roots.empty() ? nullptr : roots.front();
    if (first && (asked_.lock() != first || !(askedScreen_ == screen))) {
        asked_ = first;
        askedScreen_ = screen;
        textures_.MakeAhead(PicturesOf(roots, screen));
    }
    return textures_.FinishAhead(kTextureTimePerFrame);
}

}  // namespace engine
