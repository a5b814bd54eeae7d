/*
 * Turns the scene tree into a sorted list of sprites and particle effects, then draws that list.
 * Plan collects and sorts the items, works out each sprite's placement, hashes the result and has
 * the textures prepared; Paint replays the stored items with the camera, screen and stride kept in
 * planned_. The items hold plain pointers to components, so a plan is good only while the scene
 * stays as it was. Sprites are culled in Place, while particles are tested only for size and alpha
 * as they are drawn.
 */
#include "engine/sdl/SdlWorldPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameHash.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlColor.h"

namespace engine {

namespace {

constexpr int kDotSize = 32;

// True when a box of half-diagonal `radius` around `centre` can touch the screen.
bool OnScreen(Vec2 centre, float radius, Vec2 screen) {
    return centre.x + radius >= 0 && centre.x - radius <= screen.x && centre.y + radius >= 0 &&
           centre.y - radius <= screen.y;
}

}  // namespace

SdlWorldPainter::SdlWorldPainter(SDL_Renderer* renderer, SdlTextureCache& textures)
    : renderer_(renderer), textures_(textures) {}

void SdlWorldPainter::Collect(const SceneObject& o, std::vector<Item>& out) const {
    // An inactive object ends the walk here, so its children are not visited either. Otherwise the
    // object's own components come before those of its children, and this order later settles ties
    // in the sort.
    if (!o.ActiveInHierarchy()) return;
    for (const auto& c : o.Components()) {
        if (!c->IsAlive() || !c->enabled) continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->sprite)
            out.push_back({s->sortingOrder, o.transform.Position().z, s, nullptr, {}});
        else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && !p->Particles().empty())
            out.push_back({p->sortingOrder, o.transform.Position().z, nullptr, p, {}});
    }
    for (const auto& child : o.Children()) Collect(*child, out);
}

std::uint64_t SdlWorldPainter::Plan(const Engine& engine, const Camera& camera, Vec2 screen, int particleStride) {
    items_.clear();
    for (const auto& root : engine.AllRootObjects()) Collect(*root, items_);
    // The sort must be stable: items with equal sortingOrder and z keep the order in which Collect
    // found them.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.z > b.z;  // the camera looks along +z: larger z is farther, drawn first
    });
    // Where each sprite goes first, so that the pictures still to be made are made together.
    requests_.clear();
    FrameHash hash;
    for (Item& it : items_) {
        if (it.sprite) {
            it.placed = Place(*it.sprite, camera, screen);
            // A sprite that is not visible adds nothing to the hash, so its moves out of view do
            // not change the fingerprint.
            if (!it.placed.visible) continue;
            const Placement& p = it.placed;
            const Color& c = it.sprite->color;
            hash.Add(it.sprite->sprite->path).Add(p.dst.x).Add(p.dst.y).Add(p.dst.w).Add(p.dst.h).Add(p.angle);
            // An upright sprite lands on whole pixels whatever its fraction: only a turned one
            // is drawn differently for a sub-pixel move (its turning point), so a slow drift
            // costs a drawing only when it crosses a pixel.
            if (!p.upright) hash.Add(p.centre.x).Add(p.centre.y);
            hash.Add(p.flip).Add(c.r).Add(c.g).Add(c.b).Add(c.a);
            // DrawSprite looks the texture up with the same rounding of the same rectangle; the
            // two must stay alike, or the lookup asks for a size that was not requested here.
            requests_.push_back({it.sprite->sprite.get(), int(std::lround(p.dst.w)), int(std::lround(p.dst.h))});
        } else {
            const ParticleEffect& e = *it.particles;
            hash.Add(e.sprite ? std::string_view(e.sprite->path) : std::string_view("dot"));
            const auto& all = e.Particles();
            // Steps through the same particles as DrawParticles, so those skipped by the stride do
            // not affect the hash.
            for (size_t i = 0; i < all.size(); i += size_t(std::max(particleStride, 1))) {
                const Color c = e.ColorAt(all[i]);
                hash.Add(all[i].position.x).Add(all[i].position.y).Add(e.SizeAt(all[i]));
                hash.Add(c.r).Add(c.g).Add(c.b).Add(c.a);
            }
        }
    }
    textures_.Prepare(requests_);
    planned_ = {&camera, screen, particleStride};
    return hash.Value();
}

SdlWorldPainter::Counts SdlWorldPainter::Paint() {
    Counts n;
    // Before the first Plan the list is empty, so the null camera in planned_ is not dereferenced.
    for (const Item& it : items_) {
        if (it.sprite)
            n.sprites += it.placed.visible && DrawSprite(*it.sprite, it.placed) ? 1 : 0;
        else
            n.particles += DrawParticles(*it.particles, *planned_.camera, planned_.screen, planned_.particleStride);
    }
    return n;
}

SdlWorldPainter::Counts SdlWorldPainter::Draw(const Engine& engine, const Camera& camera, Vec2 screen,
                                              int particleStride) {
    Plan(engine, camera, screen, particleStride);
    return Paint();
}

SdlWorldPainter::Placement SdlWorldPainter::Place(const SpriteRenderer& r, const Camera& camera, Vec2 screen) {
    Placement out;
    const Sprite& sprite = *r.sprite;
    const Transform& t = r.Object().transform;
    const Vec3 scale = t.LossyScale();
    const float ppu = camera.PixelsPerUnit(screen);
    // Pixels to world units to screen pixels: 64 pixels at 32 per unit, scale 2 and 50 screen
    // pixels per unit give 200. The sign of the scale is dropped here and comes back as a flip
    // below.
    const float w = sprite.widthPx / sprite.pixelsPerUnit * std::fabs(scale.x) * ppu;
    const float h = sprite.heightPx / sprite.pixelsPerUnit * std::fabs(scale.y) * ppu;
    if (w < 0.5f || h < 0.5f) return out;
    if (r.color.a <= 0) return out;

    // The pivot's screen point, top-left origin.
    const Vec2 p = camera.WorldToScreenPoint(t.Position(), screen);
    const Vec2 pivotPx{p.x, screen.y - p.y};
    // The pivot can be a corner and the sprite can be turned, so the radius has to reach the far
    // corner. For a pivot inside the sprite w + h is enough without a square root: 30 x 40 has a
    // diagonal of 50 and gets 70.
    if (!OnScreen(pivotPx, w + h, screen)) return out;

    // A flip and a negative scale on the same axis cancel out.
    const bool fx = r.flipX != (scale.x < 0), fy = r.flipY != (scale.y < 0);
    // SDL mirrors the picture inside its rectangle, so the pivot has to change sides with it: 0.25
    // from the left becomes 0.75.
    const float px = fx ? 1 - sprite.pivot.x : sprite.pivot.x;
    const float py = fy ? sprite.pivot.y : 1 - sprite.pivot.y;  // from the top
    out.angle = -t.Rotation();  // SDL turns clockwise on a y-down screen

    out.dst = {pivotPx.x - px * w, pivotPx.y - py * h, w, h};
    // Whole turns count as upright too, hence the remainder by 360.
    out.upright = std::fmod(std::fabs(out.angle), 360.0f) < 1e-3f;
    if (out.upright) {
        // Whole pixels on both edges: sharp, and neighbouring tiles meet without seams.
        const float x0 = std::round(out.dst.x), y0 = std::round(out.dst.y);
        out.dst = {x0, y0, std::round(out.dst.x + w) - x0, std::round(out.dst.y + h) - y0};
        // Rounding can leave nothing: from 10.6 with width 0.7 both edges land on 11.
        if (out.dst.w < 1 || out.dst.h < 1) return out;
    }
    // Relative to the rectangle, as SDL expects its turning point, and taken after the rounding so
    // that the pivot keeps its exact place on the screen.
    out.centre = {pivotPx.x - out.dst.x, pivotPx.y - out.dst.y};
    out.flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    out.visible = true;
    return out;
}

bool SdlWorldPainter::DrawSprite(const SpriteRenderer& r, const Placement& at) {
    const SDL_FRect& dst = at.dst;
    const SdlTextureCache::Texture* t = textures_.Find(*r.sprite, int(std::lround(dst.w)), int(std::lround(dst.h)));
    if (!t) return false;
    const Color c = r.color;
    SDL_Texture* tex = t->texture.get();
    SDL_SetTextureColorMod(tex, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    SDL_SetTextureAlphaMod(tex, ColorByte(c.a));
    const auto flip = static_cast<SDL_RendererFlip>(at.flip);
    // An upright rectangle holds whole numbers, so these casts lose nothing. Turned sprites and
    // textures of another size take the filtered path below.
    if (at.upright && t->width == int(dst.w) && t->height == int(dst.h)) {
        // The usual case: the picture was rasterised for exactly this place.
        CopyAtOwnSize(renderer_, *t, int(dst.x), int(dst.y), ColorByte(c.a), flip);
        return true;
    }
    UseScaleMode(*t, SDL_ScaleModeLinear);
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, at.angle, &at.centre, flip);
    return true;
}

int SdlWorldPainter::DrawParticles(const ParticleEffect& e, const Camera& camera, Vec2 screen, int stride) {
    SDL_Texture* tex = nullptr;
    if (e.sprite) {
        if (const SdlTextureCache::Texture* t = textures_.Find(*e.sprite, e.sprite->widthPx, e.sprite->heightPx)) {
            UseScaleMode(*t, SDL_ScaleModeLinear);
            tex = t->texture.get();
        }
    }
    // The dot stands in both for an effect without a sprite and for a sprite whose texture is not
    // found.
    if (!tex) tex = Dot();
    if (!tex) return 0;
    const float ppu = camera.PixelsPerUnit(screen);
    const auto& all = e.Particles();
    int drawn = 0;
    // A stride of 0 would never advance, so it is raised to 1.
    for (size_t i = 0; i < all.size(); i += size_t(std::max(stride, 1))) {
        const auto& p = all[i];
        const float size = e.SizeAt(p) * ppu;
        const Color c = e.ColorAt(p);
        if (size < 0.5f || c.a <= 0) continue;
        const Vec2 s = camera.WorldToScreenPoint(Vec3{p.position, 0}, screen);
        // Centres the square on the particle and turns y to run downwards: size 10 at (100, 620)
        // on a screen 720 high starts at (95, 95).
        const SDL_FRect dst{s.x - size / 2, screen.y - s.y - size / 2, size, size};
        SDL_SetTextureColorMod(tex, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
        SDL_SetTextureAlphaMod(tex, ColorByte(c.a));
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
        ++drawn;
    }
    return drawn;
}

// A soft round dot, white, for particles without a sprite.
SDL_Texture* SdlWorldPainter::Dot() {
    // Made on first use and then kept; if creation fails, dot_ stays empty and the next call tries
    // again.
    if (dot_) return dot_.get();
    dot_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kDotSize, kDotSize));
    if (!dot_) return nullptr;
    std::vector<Uint32> px(kDotSize * kDotSize);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Measures from pixel centres, so the dot is symmetric: columns 0 and 31 give -0.96875
            // and 0.96875.
            const float dx = (x + 0.5f) / kDotSize * 2 - 1, dy = (y + 0.5f) / kDotSize * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full alpha up to a distance of 0.6, about half at 0.8 and none from 1 outwards.
            const float a = std::clamp((1 - d) * 2.5f, 0.0f, 1.0f);  // solid centre, soft rim
            // The colour stays white even where alpha is 0, so linear filtering does not darken
            // the rim and the colour mod gives the exact tint.
            px[size_t(y) * kDotSize + x] = (Uint32(std::lround(a * 255)) << 24) | 0xFFFFFFu;
        }
    SDL_UpdateTexture(dot_.get(), nullptr, px.data(), kDotSize * 4);
    SDL_SetTextureBlendMode(dot_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(dot_.get(), SDL_ScaleModeLinear);
    return dot_.get();
}

}  // namespace engine
