// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlUiPainter.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameHash.h"
#include "engine/sdl/internal/SdlColor.h"
#include "engine/sdl/internal/WholePixels.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

// Rounds both edges and takes the size from their difference, so rectangles that share an edge
// still meet. With x = 0.4 and w = 10.3 the edges round to 0 and 11, and a neighbour starting at
// 10.7 also starts at 11.
SDL_Rect WholePixels(float x, float y, float w, float h) {
    const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
    return {x0, y0, int(std::lround(x + w)) - x0, int(std::lround(y + h)) - y0};
}

// Uses the same fraction as PlaceText, so the lines inside a text block lean to the side on which
// the block itself is placed.
SdlTextCache::Align HorizontalAlign(TextAlignment a) {
    const float f = HorizontalFraction(a);
    return f < 0.25f ? SdlTextCache::Align::Left : f > 0.75f ? SdlTextCache::Align::Right : SdlTextCache::Align::Center;
}

}  // namespace

// The renderer and both caches are held but not owned: they must outlive the painter.
SdlUiPainter::SdlUiPainter(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& text)
    : renderer_(renderer), textures_(textures), text_(text) {}

const std::vector<SdlTextureCache::Request>& SdlUiPainter::Lay(const Engine& engine, Vec2 screen) {
    // parts_ points at the rectangles inside elements_, so elements_ must stay untouched until the
    // next Lay; Plan and Fingerprint read through those pointers.
    elements_ = CollectUIElements(engine.AllRootObjects(), screen);
    // The images and labels, in drawing order (both types are final: a type test will do).
    parts_.clear();
    for (const UIElement& el : elements_)
        for (const auto& c : el.object->Components()) {
            if (!c->IsAlive() || !c->enabled) continue;
            const Component& component = *c;
            const std::type_info& type = typeid(component);
            if (type == typeid(Image))
                parts_.push_back({static_cast<const Image*>(c.get()), nullptr, &el.rect});
            else if (type == typeid(Label))
                parts_.push_back({nullptr, static_cast<const Label*>(c.get()), &el.rect});
        }
    // The pictures the images take.
    requests_.clear();
    // An image without a sprite is planned as a plain fill and needs no picture, and a fully
    // transparent one is not drawn.
    for (const Part& p : parts_)
        if (p.image && p.image->sprite && p.image->DrawColor().a > 0) {
            const SDL_Rect dst = ImageRect(*p.image, *p.rect);
            if (dst.w >= 1 && dst.h >= 1) requests_.push_back({p.image->sprite.get(), dst.w, dst.h});
        }
    return requests_;
}

// Needs a preceding Lay, with the requested pictures made, since PlanImage only looks them up.
// Appends to `things` without clearing it, and leaves items_ in drawing order for Paint.
void SdlUiPainter::Plan(std::vector<DrawnThing>& things) {
    items_.clear();
    for (const Part& p : parts_) {
        if (p.image)
            PlanImage(*p.image, *p.rect);
        else
            PlanLabel(*p.label, *p.rect);
    }
    for (const Item& it : items_) {
        FrameHash look;
        // A fill has 0 for `what`, so its kind, place and colour alone make up its look.
        look.Add(it.what).Add(int(it.kind)).Add(it.dst.x).Add(it.dst.y).Add(it.dst.w).Add(it.dst.h);
        look.Add(it.color.r).Add(it.color.g).Add(it.color.b).Add(it.color.a);
        things.push_back({it.bounds, look.Value(), reinterpret_cast<std::uintptr_t>(it.source)});
    }
}

// Hashes what planning reads rather than what it produces, so it needs only Lay and touches
// neither cache. Sprites count by address, label text by content.
void SdlUiPainter::Fingerprint(FrameHash& stamp) const {
    for (const Part& p : parts_) {
        const ScreenRect& r = *p.rect;
        // The scale counts because PlanLabel multiplies the font size by it.
        stamp.Add(r.x).Add(r.y).Add(r.w).Add(r.h).Add(r.scale);
        if (p.image) {
            const Color c = p.image->DrawColor();
            stamp.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p.image)));
            stamp.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p.image->sprite.get())));
            stamp.Add(int(p.image->preserveAspect)).Add(c.r).Add(c.g).Add(c.b).Add(c.a);
        } else {
            const Label& l = *p.label;
            stamp.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p.label))).Add(l.text).Add(l.fontSize);
            stamp.Add(int(l.wrap)).Add(int(l.alignment)).Add(l.color.r).Add(l.color.g).Add(l.color.b).Add(l.color.a);
        }
    }
}

// Leaves items_ as they are, so one Plan can serve several clips; an item that touches two of them
// is drawn and counted in both calls.
SdlUiPainter::Counts SdlUiPainter::Paint(const PixelRect& clip) {
    Counts n;
    for (const Item& it : items_) {
        if (!it.bounds.Overlaps(clip)) continue;
        DrawItem(it, clip);
        (it.kind == Item::Kind::Text ? n.labels : n.images) += 1;
    }
    return n;
}

// A picture in whole pixels, its size the same wherever it stands (a sliding window's
// pictures are not made anew at every pixel of the slide).
SDL_Rect SdlUiPainter::ImageRect(const Image& image, const ScreenRect& r) {
    const Sprite& s = *image.sprite;
    float x = r.x, y = r.y, w = r.w, h = r.h;
    if (image.preserveAspect && s.widthPx > 0 && s.heightPx > 0) {
        // The smaller ratio makes the whole picture fit. A 200 x 100 sprite in a 100 x 100
        // rectangle gets k = 0.5, becomes 100 x 50 and moves down 25 to the middle.
        const float k = std::min(r.w / static_cast<float>(s.widthPx), r.h / static_cast<float>(s.heightPx));
        w = static_cast<float>(s.widthPx) * k, h = static_cast<float>(s.heightPx) * k;
        x = r.x + (r.w - w) / 2, y = r.y + (r.h - h) / 2;
    }
    return {WholeStart(x), WholeStart(y), SteadyLength(w), SteadyLength(h)};
}

void SdlUiPainter::PlanImage(const Image& image, const ScreenRect& r) {
    const Color c = image.DrawColor();
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (!image.sprite) {
        const SDL_Rect dst = WholePixels(r.x, r.y, r.w, r.h);
        items_.push_back({Item::Kind::Fill, dst, c, nullptr, nullptr, {dst.x, dst.y, dst.w, dst.h}, 0, &image});
        return;
    }
    const SDL_Rect dst = ImageRect(image, r);
    if (dst.w < 1 || dst.h < 1) return;
    // The size comes from ImageRect, as in Lay, so the lookup matches the request.
    const SdlTextureCache::Texture* t = textures_.Find(*image.sprite, dst.w, dst.h);
    if (!t) return;
    // A picture scaled to its place is smoothed a pixel into its surroundings.
    const int pad = t->width == dst.w && t->height == dst.h ? 0 : 1;
    FrameHash what;
    // The texture's own size is part of the hash: a picture of another resolution in the same
    // place changes the look and so gets redrawn.
    what.Add(image.sprite->path).Add(t->width).Add(t->height);
    items_.push_back({Item::Kind::Picture, dst, c, t, nullptr,
                      {dst.x - pad, dst.y - pad, dst.w + 2 * pad, dst.h + 2 * pad}, what.Value(), &image});
}

void SdlUiPainter::DrawItem(const Item& it, const PixelRect& clip) {
    const Color c = it.color;
    if (it.kind == Item::Kind::Fill) {
        SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
        SDL_RenderFillRect(renderer_, &it.dst);
        return;
    }
    // Anything but a fill has exactly one of picture and text set.
    SDL_Texture* tex = it.picture ? it.picture->texture.get() : it.text->texture.get();
    // Colour and alpha stay set on a texture after a draw, so each item sets its own before
    // copying.
    SDL_SetTextureColorMod(tex, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    SDL_SetTextureAlphaMod(tex, ColorByte(c.a));
    if (it.text) {
        SDL_RenderCopy(renderer_, tex, nullptr, &it.dst);
    } else if (it.picture->width == it.dst.w && it.picture->height == it.dst.h) {
        const SDL_Rect within{clip.x, clip.y, clip.w, clip.h};
        CopyAtOwnSize(renderer_, *it.picture, it.dst.x, it.dst.y, ColorByte(c.a), SDL_FLIP_NONE, &within);
    } else {
        UseScaleMode(*it.picture, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_, tex, nullptr, &it.dst);
    }
}

SDL_Rect SdlUiPainter::PlaceText(const ScreenRect& r, TextAlignment a, int w, int h) {
    // Text wider than its rectangle gives a negative offset and sticks out. At a fraction of 0.5
    // in a width of 100, text of 40 starts 30 in, and text of 140 starts 20 before the left edge.
    const float x = r.x + (r.w - static_cast<float>(w)) * HorizontalFraction(a);
    const float y = r.y + (r.h - static_cast<float>(h)) * VerticalFraction(a);
    return {int(std::lround(x)), int(std::lround(y)), w, h};
}

void SdlUiPainter::PlanLabel(const Label& label, const ScreenRect& r) {
    const Color c = label.color;
    if (c.a <= 0 || label.text.empty()) return;
    // The text is requested at its final pixel size, 16 at scale 1.5 being 24, and dst takes the
    // texture's size, so the copy does not stretch it.
    const int px = int(std::lround(label.fontSize * r.scale));
    if (px < 1) return;
    // 0 stands for no wrapping, so a wrapped label in a very narrow rectangle is held to at least
    // 1.
    const int wrap = label.wrap ? std::max(1, int(std::floor(r.w))) : 0;
    const SdlTextCache::Text* t = text_.Get(label.text, px, wrap, HorizontalAlign(label.alignment));
    if (!t) return;
    const SDL_Rect dst = PlaceText(r, label.alignment, t->width, t->height);
    FrameHash what;
    // The colour is left out here because Plan adds it to the look, and DrawItem applies it to the
    // texture when drawing.
    what.Add(label.text).Add(px).Add(wrap).Add(int(label.alignment));
    items_.push_back({Item::Kind::Text, dst, c, nullptr, t, {dst.x, dst.y, dst.w, dst.h}, what.Value(), &label});
}

}  // namespace engine
