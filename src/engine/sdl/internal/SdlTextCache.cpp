// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlTextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "engine/core/WorkerThreads.h"
#include "engine/render/TextWrap.h"
#include "engine/sdl/internal/FontLocator.h"

namespace engine {

namespace {

// Turns label text into textures and keeps them by text, size, wrap width and alignment. The font
// file is looked up on a worker thread from construction on, and the first request for a font
// collects the result. A request not yet in the cache opens the font at its size, wraps the text
// by measured width, renders the lines into one white surface and uploads that. Entries carry the
// frame of their last use, and EndFrame hands them to the sweep.
constexpr const char* kFontFamily = "DejaVu Sans";

float AlignFraction(SdlTextCache::Align a) {
    switch (a) {
        case SdlTextCache::Align::Center: return 0.5f;
        case SdlTextCache::Align::Right: return 1.0f;
        case SdlTextCache::Align::Left: break;
    }
    return 0.0f;
}

// The lines one under the other, each placed by the alignment within the widest; white
// on transparent. Null when no line has anything visible.
SdlHandle<SDL_Surface> RenderLines(TTF_Font* font, const std::vector<std::string>& lines, SdlTextCache::Align align) {
    const int skip = TTF_FontLineSkip(font);
    std::vector<SdlHandle<SDL_Surface>> rendered;
    int width = 0;
    for (const auto& line : lines) {
        SdlHandle<SDL_Surface> s(
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
        if (s) width = std::max(width, s->w);
        // Blank lines are kept as null entries, so the index still gives each line its row.
        rendered.push_back(std::move(s));
    }
    if (width <= 0) return nullptr;
    // The last line takes the font's height, not a full skip: three lines at skip 20 and height 19
    // make 59. An empty list has already returned, as its width is 0, so size() - 1 cannot wrap
    // round.
    const int height = skip * int(lines.size() - 1) + TTF_FontHeight(font);
    SdlHandle<SDL_Surface> out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i].get();
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // copy the glyphs' alpha as it is
        SDL_Rect at{int(std::lround(static_cast<float>(width - s->w) * AlignFraction(align))), int(i) * skip, s->w,
                    s->h};
        SDL_BlitSurface(s, nullptr, out.get(), &at);
    }
    return out;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer)
    : renderer_(renderer), fontLookup_(StartWorker([] { return FontLocator::Find(kFontFamily); })) {}

const std::string& SdlTextCache::FontFile() {
    // get() waits for the worker and leaves the future invalid, so later calls go straight to the
    // stored path.
    if (fontLookup_.valid()) {
        fontFile_ = fontLookup_.get();
        if (fontFile_.empty()) {
            std::cerr << "splatform: font '" << kFontFamily
                      << "' not found through fontconfig; labels are not drawn (install fonts-dejavu-core)\n";
            reported_ = true;
        }
    }
    return fontFile_;
}

TTF_Font* SdlTextCache::Font(int pixelSize) {
    // Has to come first: this call fills fontFile_, which is opened below.
    if (FontFile().empty()) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second.get();
    SdlHandle<TTF_Font> f(TTF_OpenFont(fontFile_.c_str(), pixelSize));
    if (!f) {
        if (!reported_) std::cerr << "splatform: cannot open font '" << fontFile_ << "': " << TTF_GetError() << "\n";
        // A size that failed is not stored, so the next request tries it again, but the message is
        // printed once.
        reported_ = true;
        return nullptr;
    }
    return (fonts_[pixelSize] = std::move(f)).get();
}

int SdlTextCache::LineHeight(int pixelSize) {
    TTF_Font* f = Font(std::clamp(pixelSize, 1, 512));
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

const SdlTextCache::Text* SdlTextCache::Get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (text.empty()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry, as do all negative
    // wrap widths and 0.
    pixelSize = std::clamp(pixelSize, 1, 512);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = sweep_.Frame();
        return &it->second.text;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    const auto lines = WrapText(text, wrapWidth, [font](const std::string& line) {
        int w = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, nullptr);
        return w;
    });
    const SdlHandle<SDL_Surface> s = RenderLines(font, lines, align);
    if (!s) return nullptr;  // nothing visible (only blanks), or a glyph error: draw nothing
    Text t;
    t.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    t.width = s->w;
    t.height = s->h;
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
    return &textures_.emplace(key, Entry{std::move(t), sweep_.Frame()}).first->second.text;
}

void SdlTextCache::EndFrame() { sweep_.EndFrame(textures_); }

}  // namespace engine
