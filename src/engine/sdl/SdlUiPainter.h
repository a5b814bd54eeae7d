#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureCache.h"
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
    Counts Draw(const Engine& engine, Vec2 screen);
    // Draw in two steps, as SdlWorldPainter: Plan returns the fingerprint of what the UI
    // draws (and makes the textures still missing), Paint draws it.
    std::uint64_t Plan(const Engine& engine, Vec2 screen);
    Counts Paint();

    // Where a label's text of `textW` x `textH` pixels goes in its rectangle: whole pixels,
    // so the glyphs stay sharp.
    static SDL_Rect PlaceText(const ScreenRect& rect, TextAlignment alignment, int textW, int textH);

private:
    // Where an image with a sprite is drawn in its rectangle (whole pixels).
    static SDL_Rect ImageRect(const Image& image, const ScreenRect& rect);
    bool DrawImage(const Image& image, const ScreenRect& rect);
    bool DrawLabel(const Label& label, const ScreenRect& rect);

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    SdlTextCache& text_;
    std::vector<UIElement> elements_;
};

}  // namespace engine
