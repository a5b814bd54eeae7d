#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/ImageSize.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/SdlHandle.h"

namespace engine {

// GPU textures of sprites. An SVG is rasterised at the size it is drawn at, so that it is
// sharp at any window size and zoom; each size is kept while it is used (a resize or zoom
// makes new ones, and the old ones go after a while unused). A PNG is loaded once at its
// own size and scaled smoothly.
class SdlTextureCache {
public:
    SdlTextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot);
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture to draw `sprite` at `width` x `height` pixels; null when its file will
    // not load (said once on stderr, then skipped).
    SDL_Texture* Get(const Sprite& sprite, int width, int height);
    // Drops textures unused for a while; call once per drawn frame.
    void EndFrame();
    size_t Count() const { return textures_.size(); }
    std::uint64_t Rasterisations() const { return rasterisations_; }

    static constexpr int kMaximumSide = kMaxImageSide;

private:
    struct Entry {
        SdlHandle<SDL_Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    SdlHandle<SDL_Texture> Load(const Sprite& sprite, int width, int height);
    const std::string* SvgText(const std::string& path);
    void Failed(const std::string& path, const std::string& why);

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    std::map<Key, Entry> textures_;
    std::map<std::string, std::string> svgText_;
    std::set<std::string> failed_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace engine
