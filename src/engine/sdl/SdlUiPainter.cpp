/*
 * Draws the images and labels of the UI in two passes over one list. Plan collects the elements,
 * hashes what decides their look and hands the wanted picture sizes to the texture cache; Paint
 * walks the same list and issues the SDL calls. The list stays in elements_ between the two, so
 * the UI objects must stay alive and unchanged until Paint returns. Both passes size pictures
 * through ImageRect, so the size looked up is the size requested.
 */
#include "engine/sdl/SdlUiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameHash.h"
#include "engine/sdl/SdlColor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

SDL_Rect WholePixels(float x, float y, float w, float h) {
    // Rounds the two edges, not the width, so rectangles that share an edge still meet: x 10.4
    // with width 5.2 covers 10 to 16, and a neighbour starting at 15.6 starts at 16.
    const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
    return {x0, y0, int(std::lround(x + w)) - x0, int(std::lround(y + h)) - y0};
}

SdlTextCache::Align HorizontalAlign(TextAlignment a) {
    const float f = HorizontalFraction(a);
    return f < 0.25f ? SdlTextCache::Align::Left : f > 0.75f ? SdlTextCache::Align::Right : SdlTextCache::Align::Center;
}

}  // namespace

SdlUiPainter::SdlUiPainter(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& text)
    : renderer_(renderer), textures_(textures), text_(text) {}

std::uint64_t SdlUiPainter::Plan(const Engine& engine, Vec2 screen) {
    elements_ = CollectUIElements(engine.AllRootObjects(), screen);
    // The pictures still to be made, made together.
    std::vector<SdlTextureCache::Request> requests;
    FrameHash hash;
    for (const UIElement& el : elements_) {
        const ScreenRect& r = el.rect;
        for (const auto& c : el.object->Components()) {
            if (!c->IsAlive() || !c->enabled) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                const Color k = image->DrawColor();
                // The leading 1 here and 2 for labels keep the two kinds apart in the hash. The
                // colour goes in before the sprite test, so a plain rectangle counts too.
                hash.Add(1).Add(r.x).Add(r.y).Add(r.w).Add(r.h).Add(k.r).Add(k.g).Add(k.b).Add(k.a);
                if (!image->sprite) continue;
                const SDL_Rect dst = ImageRect(*image, r);
                hash.Add(image->sprite->path).Add(dst.x).Add(dst.y).Add(dst.w).Add(dst.h);
                if (dst.w >= 1 && dst.h >= 1) requests.push_back({image->sprite.get(), dst.w, dst.h});
            } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
                const Color& k = label->color;
                // The scale is hashed because DrawLabel multiplies the font size by it.
                hash.Add(2).Add(r.x).Add(r.y).Add(r.w).Add(r.h).Add(r.scale).Add(k.r).Add(k.g).Add(k.b).Add(k.a);
                hash.Add(label->text).Add(label->fontSize).Add(int(label->alignment)).Add(int(label->wrap));
            }
        }
    }
    textures_.Prepare(requests);
    return hash.Value();
}

SdlUiPainter::Counts SdlUiPainter::Paint() {
    Counts n;
    for (const UIElement& el : elements_) {
        for (const auto& c : el.object->Components()) {
            if (!c->IsAlive() || !c->enabled) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get()))
                n.images += DrawImage(*image, el.rect) ? 1 : 0;
            else if (auto* label = dynamic_cast<const Label*>(c.get()))
                n.labels += DrawLabel(*label, el.rect) ? 1 : 0;
        }
    }
    return n;
}

SdlUiPainter::Counts SdlUiPainter::Draw(const Engine& engine, Vec2 screen) {
    Plan(engine, screen);
    return Paint();
}

SDL_Rect SdlUiPainter::ImageRect(const Image& image, const ScreenRect& r) {
    const Sprite& s = *image.sprite;
    if (image.preserveAspect && s.widthPx > 0 && s.heightPx > 0) {
        // The smaller ratio fits both sides: a 50 x 50 sprite in a 200 x 100 rectangle gets k = 2,
        // is drawn 100 x 100 and starts 50 pixels in from the left.
        const float k = std::min(r.w / s.widthPx, r.h / s.heightPx);
        const float w = s.widthPx * k, h = s.heightPx * k;
        return WholePixels(r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h);
    }
    return WholePixels(r.x, r.y, r.w, r.h);
}

bool SdlUiPainter::DrawImage(const Image& image, const ScreenRect& r) {
    const Color c = image.DrawColor();
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return false;
    SDL_Rect dst = WholePixels(r.x, r.y, r.w, r.h);
    if (!image.sprite) {
        SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
        SDL_RenderFillRect(renderer_, &dst);
        return true;
    }
    const Sprite& s = *image.sprite;
    dst = ImageRect(image, r);
    if (dst.w < 1 || dst.h < 1) return false;
    const SdlTextureCache::Texture* t = textures_.Find(s, dst.w, dst.h);
    if (!t) return false;
    SDL_Texture* tex = t->texture.get();
    // The tint and alpha stay set on the texture, which other draws may share, so they are set
    // before each copy.
    SDL_SetTextureColorMod(tex, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    SDL_SetTextureAlphaMod(tex, ColorByte(c.a));
    if (t->width == dst.w && t->height == dst.h) {
        CopyAtOwnSize(renderer_, *t, dst.x, dst.y, ColorByte(c.a));
        return true;
    }
    UseScaleMode(*t, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    return true;
}

SDL_Rect SdlUiPainter::PlaceText(const ScreenRect& r, TextAlignment a, int w, int h) {
    // A text larger than its rectangle makes the difference negative and hangs over, on both sides
    // when centred. With x 100, width 200, text 50 and fraction 0.5, it starts at 175.
    const float x = r.x + (r.w - w) * HorizontalFraction(a);
    const float y = r.y + (r.h - h) * VerticalFraction(a);
    return {int(std::lround(x)), int(std::lround(y)), w, h};
}

bool SdlUiPainter::DrawLabel(const Label& label, const ScreenRect& r) {
    const Color c = label.color;
    if (c.a <= 0 || label.text.empty()) return false;
    const int px = int(std::lround(label.fontSize * r.scale));
    if (px < 1) return false;
    // 0 stands for no wrapping, so a wrapped label in a very narrow rectangle asks for at least 1.
    const int wrap = label.wrap ? std::max(1, int(std::floor(r.w))) : 0;
    const SdlTextCache::Text* t = text_.Get(label.text, px, wrap, HorizontalAlign(label.alignment));
    if (!t) return false;
    const SDL_Rect dst = PlaceText(r, label.alignment, t->width, t->height);
    SDL_Texture* texture = t->texture.get();
    SDL_SetTextureColorMod(texture, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    SDL_SetTextureAlphaMod(texture, ColorByte(c.a));
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    return true;
}

}  // namespace engine
