// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlWorldPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameHash.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/internal/SdlColor.h"
#include "engine/sdl/internal/WholePixels.h"

namespace engine {

namespace {

constexpr int kDotSize = 32;

// True when a box of half-diagonal `radius` around `centre` can touch the screen.
bool OnScreen(Vec2 centre, float radius, Vec2 screen) {
    return centre.x + radius >= 0 && centre.x - radius <= screen.x && centre.y + radius >= 0 &&
           centre.y - radius <= screen.y;
}

// The whole pixels a drawing at `r` can touch: a pixel more on each side, as smoothing
// reaches into the neighbours of a picture's edge.
PixelRect Enclosing(const SDL_FRect& r) {
    const int x0 = int(std::floor(r.x)) - 1, y0 = int(std::floor(r.y)) - 1;
    const int x1 = int(std::ceil(r.x + r.w)) + 1, y1 = int(std::ceil(r.y + r.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

std::uint64_t SourceOf(const void* component) { return reinterpret_cast<std::uintptr_t>(component); }

}  // namespace

SdlWorldPainter::SdlWorldPainter(SDL_Renderer* renderer, SdlTextureCache& textures)
    : renderer_(renderer), textures_(textures) {}

void SdlWorldPainter::Collect(const SceneObject& o, std::vector<Item>& out) const {
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (!c->IsAlive() || !c->enabled) continue;
        // Both types are final: a type test is enough, and far cheaper than a cast's search
        // of the hierarchy, for every component of every object, every frame.
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        if (type == typeid(SpriteRenderer)) {
            const auto* s = static_cast<const SpriteRenderer*>(c.get());
            if (s->sprite) out.push_back({s->sortingOrder, o.transform.Position().z, s, nullptr, {}, nullptr, {}});
        } else if (type == typeid(ParticleEffect)) {
            const auto* p = static_cast<const ParticleEffect*>(c.get());
            if (!p->Particles().empty())
                out.push_back({p->sortingOrder, o.transform.Position().z, nullptr, p, {}, nullptr, {}});
        }
    }
    for (const auto& child : o.Children()) Collect(*child, out);
}

const std::vector<SdlTextureCache::Request>& SdlWorldPainter::Lay(const Engine& engine, const Camera& camera,
                                                                  Vec2 screen, int particleStride) {
    items_.clear();
    for (const auto& root : engine.AllRootObjects()) Collect(*root, items_);
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.z > b.z;  // the camera looks along +z: larger z is farther, drawn first
    });
    planned_ = {&camera, screen, particleStride};
    // Where each sprite goes first, so that the pictures still to be made are made together.
    requests_.clear();
    for (Item& it : items_) {
        if (!it.sprite) continue;
        it.placed = Place(*it.sprite, camera, screen);
        if (it.placed.visible)
            requests_.push_back({it.sprite->sprite.get(), int(std::lround(it.placed.dst.w)),
                                 int(std::lround(it.placed.dst.h))});
    }
    return requests_;
}

void SdlWorldPainter::Plan(std::vector<DrawnThing>& things) {
    for (Item& it : items_) {
        if (it.sprite) {
            const Placement& p = it.placed;
            if (!p.visible) continue;
            it.texture = textures_.Find(*it.sprite->sprite, int(std::lround(p.dst.w)), int(std::lround(p.dst.h)));
            if (!it.texture) continue;  // its file will not load: nothing is drawn
            it.bounds = Bounds(p, *it.texture);
            const Color& c = it.sprite->color;
            FrameHash look;
            look.Add(it.sprite->sprite->path).Add(it.texture->width).Add(it.texture->height);
            look.Add(p.dst.x).Add(p.dst.y).Add(p.dst.w).Add(p.dst.h).Add(p.kept.w).Add(p.kept.h).Add(p.angle);
            // An upright sprite lands on whole pixels whatever its fraction: only a turned one
            // is drawn differently for a sub-pixel move (its turning point), so a slow drift
            // costs a drawing only when it crosses a pixel.
            if (!p.upright) look.Add(p.centre.x).Add(p.centre.y);
            look.Add(p.flip).Add(c.r).Add(c.g).Add(c.b).Add(c.a);
            if (!DrawnAtOwnSize(p, *it.texture)) {
                things.push_back({it.bounds, look.Value(), SourceOf(it.sprite)});
                continue;
            }
            // Piece by piece, as drawn: a cloud layer that drifts a pixel changes the pixels of
            // its clouds, not the whole sky they are spread over.
            ForEachPieceAtOwnSize(*it.texture, int(p.dst.x), int(p.dst.y), static_cast<SDL_RendererFlip>(p.flip),
                                  [&](const SDL_Rect& src, const SDL_Rect& dst, bool) {
                                      FrameHash piece = look;
                                      piece.Add(src.x).Add(src.y);
                                      things.push_back({{dst.x, dst.y, dst.w, dst.h}, piece.Value(), SourceOf(it.sprite)});
                                  });
        } else {
            const ParticleEffect& e = *it.particles;
            const std::string_view picture = e.sprite ? std::string_view(e.sprite->path) : std::string_view("dot");
            ForEachDab(e, [&](const Dab& d) {
                FrameHash look;
                look.Add(picture).Add(d.dst.x).Add(d.dst.y).Add(d.dst.w).Add(d.dst.h);
                look.Add(d.color.r).Add(d.color.g).Add(d.color.b).Add(d.color.a);
                things.push_back({Enclosing(d.dst), look.Value(), SourceOf(&e)});
            });
        }
    }
}

bool SdlWorldPainter::Fingerprint(FrameHash& stamp) const {
    stamp.Add(planned_.screen.x).Add(planned_.screen.y).Add(planned_.particleStride);
    for (const Item& it : items_) {
        if (it.particles) return false;
        const Placement& p = it.placed;
        stamp.Add(std::uint64_t(SourceOf(it.sprite))).Add(std::uint64_t(SourceOf(it.sprite->sprite.get())));
        stamp.Add(int(p.visible));
        if (!p.visible) continue;
        const Color& c = it.sprite->color;
        stamp.Add(p.dst.x).Add(p.dst.y).Add(p.dst.w).Add(p.dst.h).Add(p.kept.w).Add(p.kept.h).Add(p.angle).Add(p.flip);
        if (!p.upright) stamp.Add(p.centre.x).Add(p.centre.y);
        stamp.Add(c.r).Add(c.g).Add(c.b).Add(c.a);
    }
    return true;
}

SdlWorldPainter::Counts SdlWorldPainter::Paint(const PixelRect& clip) {
    Counts n;
    for (const Item& it : items_) {
        if (it.sprite) {
            if (!it.placed.visible || !it.texture || !it.bounds.Overlaps(clip)) continue;
            DrawSprite(it, clip);
            ++n.sprites;
            continue;
        }
        SDL_Texture* tex = nullptr;
        ForEachDab(*it.particles, [&](const Dab& d) {
            if (!Enclosing(d.dst).Overlaps(clip)) return;
            if (!tex && !(tex = ParticleTexture(*it.particles))) return;
            SDL_SetTextureColorMod(tex, ColorByte(d.color.r), ColorByte(d.color.g), ColorByte(d.color.b));
            SDL_SetTextureAlphaMod(tex, ColorByte(d.color.a));
            SDL_RenderCopyF(renderer_, tex, nullptr, &d.dst);
            ++n.particles;
        });
    }
    return n;
}

SdlWorldPainter::Placement SdlWorldPainter::Place(const SpriteRenderer& r, const Camera& camera, Vec2 screen) {
    Placement out;
    const Sprite& sprite = *r.sprite;
    const Transform& t = r.Object().transform;
    const Vec3 scale = t.LossyScale();
    const float ppu = camera.PixelsPerUnit(screen);
    const float w = static_cast<float>(sprite.widthPx) / sprite.pixelsPerUnit * std::fabs(scale.x) * ppu;
    const float h = static_cast<float>(sprite.heightPx) / sprite.pixelsPerUnit * std::fabs(scale.y) * ppu;
    if (w < 0.5f || h < 0.5f) return out;
    if (r.color.a <= 0) return out;

    // The pivot's screen point, top-left origin.
    const Vec2 p = camera.WorldToScreenPoint(t.Position(), screen);
    const Vec2 pivotPx{p.x, screen.y - p.y};
    if (!OnScreen(pivotPx, w + h, screen)) return out;

    bool fx = r.flipX != (scale.x < 0), fy = r.flipY != (scale.y < 0);
    out.angle = -t.Rotation();  // SDL turns clockwise on a y-down screen
    // Upside down (a spike on a ceiling) is mirrored both ways: the same picture, drawn
    // pixel for pixel instead of turned.
    if (std::fabs(std::fmod(std::fabs(out.angle), 360.0f) - 180) < 1e-3f) {
        fx = !fx;
        fy = !fy;
        out.angle = 0;
    }
    const float px = fx ? 1 - sprite.pivot.x : sprite.pivot.x;
    const float py = fy ? sprite.pivot.y : 1 - sprite.pivot.y;  // from the top

    out.dst = {pivotPx.x - px * w, pivotPx.y - py * h, w, h};
    out.upright = std::fmod(std::fabs(out.angle), 360.0f) < 1e-3f;
    if (out.upright) {
        // A hair past the true edges: where a neighbour's start rounds the other way by a
        // float's error, the two overlap by a pixel rather than leave a gap.
        constexpr float kNoGap = 0.01f;
        const int right = WholeStart(out.dst.x + w + kNoGap), bottom = WholeStart(out.dst.y + h + kNoGap);
        out.dst = {float(WholeStart(out.dst.x)), float(WholeStart(out.dst.y)), float(SteadyLength(w)),
                   float(SteadyLength(h))};
        out.kept = {int(out.dst.x), int(out.dst.y), std::min(right - int(out.dst.x), int(out.dst.w)),
                    std::min(bottom - int(out.dst.y), int(out.dst.h))};
        if (out.dst.w < 1 || out.dst.h < 1) return out;
        // Wholly off the screen (the deep soil under a level): not drawn, not even rasterised.
        if (out.dst.x >= screen.x || out.dst.y >= screen.y || out.dst.x + out.dst.w <= 0 || out.dst.y + out.dst.h <= 0)
            return out;
    }
    out.centre = {pivotPx.x - out.dst.x, pivotPx.y - out.dst.y};
    out.flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    out.visible = true;
    return out;
}

bool SdlWorldPainter::DrawnAtOwnSize(const Placement& at, const SdlTextureCache::Texture& t) {
    return at.upright && t.width == int(at.dst.w) && t.height == int(at.dst.h);
}

PixelRect SdlWorldPainter::Bounds(const Placement& at, const SdlTextureCache::Texture& t) {
    const SDL_FRect& d = at.dst;
    if (DrawnAtOwnSize(at, t)) return {int(d.x), int(d.y), int(d.w), int(d.h)};
    // Turned about its centre point: the box around the four turned corners; a pixel more on
    // each side for the smoothing of a scaled picture.
    const float a = at.angle * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    const float ox = d.x + at.centre.x, oy = d.y + at.centre.y;
    float x0 = ox, y0 = oy, x1 = ox, y1 = oy;
    for (const SDL_FPoint p : {SDL_FPoint{d.x, d.y}, SDL_FPoint{d.x + d.w, d.y}, SDL_FPoint{d.x, d.y + d.h},
                               SDL_FPoint{d.x + d.w, d.y + d.h}}) {
        const float x = ox + (p.x - ox) * c - (p.y - oy) * s, y = oy + (p.x - ox) * s + (p.y - oy) * c;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    return Enclosing({x0, y0, x1 - x0, y1 - y0});
}

void SdlWorldPainter::DrawSprite(const Item& it, const PixelRect& clip) {
    const SpriteRenderer& r = *it.sprite;
    const Placement& at = it.placed;
    const SdlTextureCache::Texture& t = *it.texture;
    const Color c = r.color;
    SDL_Texture* tex = t.texture.get();
    SDL_SetTextureColorMod(tex, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    SDL_SetTextureAlphaMod(tex, ColorByte(c.a));
    const auto flip = static_cast<SDL_RendererFlip>(at.flip);
    if (DrawnAtOwnSize(at, t)) {
        // The usual case: the picture was rasterised for exactly this place.
        SDL_Rect within{clip.x, clip.y, clip.w, clip.h};
        // Pictures side by side meet exactly instead of overlapping by the pixel their
        // rounded-up size adds: a row of see-through tiles (water) showed every overlap as a
        // darker line. The one-column pictures (the sky) are stretched across what is drawn.
        const bool trimmed = !t.oneColumn && (at.kept.w < int(at.dst.w) || at.kept.h < int(at.dst.h));
        SDL_Rect kept{};
        bool clipped = false;
        if (trimmed) {
            if (!SDL_IntersectRect(&within, &at.kept, &within)) return;
            SDL_RenderGetClipRect(renderer_, &kept);
            clipped = SDL_RenderIsClipEnabled(renderer_);
            SDL_RenderSetClipRect(renderer_, &within);
        }
        CopyAtOwnSize(renderer_, t, int(at.dst.x), int(at.dst.y), ColorByte(c.a), flip, &within);
        if (trimmed) SDL_RenderSetClipRect(renderer_, clipped ? &kept : nullptr);
        return;
    }
    UseScaleMode(t, SDL_ScaleModeLinear);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &at.dst, at.angle, &at.centre, flip);
}

template <typename F>
void SdlWorldPainter::ForEachDab(const ParticleEffect& e, F&& each) const {
    const Camera& camera = *planned_.camera;
    const Vec2 screen = planned_.screen;
    const float ppu = camera.PixelsPerUnit(screen);
    const auto& all = e.Particles();
    for (size_t i = 0; i < all.size(); i += size_t(std::max(planned_.particleStride, 1))) {
        const auto& p = all[i];
        const float size = e.SizeAt(p) * ppu;
        const Color c = e.ColorAt(p);
        if (size < 0.5f || c.a <= 0) continue;
        const Vec2 s = camera.WorldToScreenPoint(Vec3{p.position, 0}, screen);
        each(Dab{{s.x - size / 2, screen.y - s.y - size / 2, size, size}, c});
    }
}

SDL_Texture* SdlWorldPainter::ParticleTexture(const ParticleEffect& e) {
    if (e.sprite) {
        if (const SdlTextureCache::Texture* t = textures_.Find(*e.sprite, e.sprite->widthPx, e.sprite->heightPx)) {
            UseScaleMode(*t, SDL_ScaleModeLinear);
            return t->texture.get();
        }
    }
    return Dot();
}

// A soft round dot, white, for particles without a sprite.
SDL_Texture* SdlWorldPainter::Dot() {
    if (dot_) return dot_.get();
    dot_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kDotSize, kDotSize));
    if (!dot_) return nullptr;
    std::vector<Uint32> px(kDotSize * kDotSize);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(kDotSize) * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(kDotSize) * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);  // solid centre, soft rim
            px[size_t(y) * kDotSize + x] = (Uint32(std::lround(a * 255)) << 24) | 0xFFFFFFu;
        }
    SDL_UpdateTexture(dot_.get(), nullptr, px.data(), kDotSize * 4);
    SDL_SetTextureBlendMode(dot_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(dot_.get(), SDL_ScaleModeLinear);
    return dot_.get();
}

}  // namespace engine
