// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/FrameHash.h"
#include "engine/sdl/internal/SdlTextCache.h"
#include "engine/sdl/internal/SdlTextureCache.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/UILayout.h"

namespace engine {

class Engine;
class Image;
class Label;

// Draws the screen-space canvases over the world, back to front, in the layout the UI
// computes (UILayout: rectangles in screen pixels): images (a sprite, or a plain
// rectangle of colour, which is also how buttons' target images and sliders' parts
// show) and labels.
class SdlUiPainter {
public:
    SdlUiPainter(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& text);

    struct Counts {
        int images = 0;
        int labels = 0;
    };
    // Drawing is in three steps, as SdlWorldPainter: Lay lays out what the UI draws and
    // gives the pictures its images take, which the caller makes; Plan adds each thing to
    // `things`; Paint draws those that touch `clip`.
    const std::vector<SdlTextureCache::Request>& Lay(const Engine& engine, Vec2 screen);
    void Plan(std::vector<DrawnThing>& things);
    // Adds to `stamp` all that Plan would make of what Lay found: equal stamps, equal plans.
    void Fingerprint(FrameHash& stamp) const;
    Counts Paint(const PixelRect& clip);

    // Where a label's text of `textW` x `textH` pixels goes in its rectangle: whole pixels,
    // so the glyphs stay sharp.
    static SDL_Rect PlaceText(const ScreenRect& rect, TextAlignment alignment, int textW, int textH);

private:
    // One image or label as planned: where, in what colour, from which texture.
    struct Item {
        enum class Kind { Fill, Picture, Text } kind;
        SDL_Rect dst;
        Color color;
        const SdlTextureCache::Texture* picture = nullptr;
        const SdlTextCache::Text* text = nullptr;
        PixelRect bounds;
        std::uint64_t what = 0;  // which picture or text (FrameHash)
        const void* source = nullptr;  // the image or label
    };
    // Where an image with a sprite is drawn in its rectangle (whole pixels).
    static SDL_Rect ImageRect(const Image& image, const ScreenRect& rect);
    void PlanImage(const Image& image, const ScreenRect& rect);
    void PlanLabel(const Label& label, const ScreenRect& rect);
    void DrawItem(const Item& item, const PixelRect& clip);

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    SdlTextCache& text_;
    std::vector<UIElement> elements_;
    struct Part {  // an image or a label of an element
        const Image* image;
        const Label* label;
        const ScreenRect* rect;
    };
    std::vector<Part> parts_;
    std::vector<SdlTextureCache::Request> requests_;
    std::vector<Item> items_;
};

}  // namespace engine
