// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/UnusedSweep.h"

namespace engine {

// Rendered text as textures, in DejaVu Sans (English and Russian alike). A texture is made
// once per text, pixel size, wrap width and alignment, in white: the label's colour is
// applied when it is drawn, so a colour change costs nothing. Textures unused for a while
// are dropped. TTF_Init must have run.
class SdlTextCache {
public:
    explicit SdlTextCache(SDL_Renderer* renderer);
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    enum class Align { Left, Center, Right };
    struct Text {
        SdlHandle<SDL_Texture> texture;
        int width = 0, height = 0;
    };

    // Null for empty text or when no font could be opened (said once on stderr).
    // `wrapWidth` in pixels; 0 breaks lines only at '\n'.
    const Text* Get(const std::string& text, int pixelSize, int wrapWidth, Align align);
    // The line height of the font at that size, for vertical alignment.
    int LineHeight(int pixelSize);
    void EndFrame();
    size_t Count() const { return textures_.size(); }

private:
    struct Entry {
        Text text;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int>;
    TTF_Font* Font(int pixelSize);
    const std::string& FontFile();

    SDL_Renderer* renderer_;
    // Looked up through fontconfig on a worker thread while the first scene loads.
    std::future<std::string> fontLookup_;
    std::string fontFile_;
    std::map<int, SdlHandle<TTF_Font>> fonts_;
    std::map<Key, Entry> textures_;
    // Ten seconds at 30 frames a second.
    UnusedSweep sweep_{300};
    bool reported_ = false;
};

}  // namespace engine
