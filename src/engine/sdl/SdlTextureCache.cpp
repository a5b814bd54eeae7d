#include "engine/sdl/SdlTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace engine {

namespace {

constexpr std::uint64_t kKeepUnusedFrames = 600;
constexpr std::uint64_t kSweepEveryFrames = 60;

bool IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot)
    : renderer_(renderer), root_(std::move(contentRoot)) {}

SDL_Texture* SdlTextureCache::Get(const Sprite& sprite, int width, int height) {
    if (failed_.count(sprite.path)) return nullptr;
    const bool svg = IsSvg(sprite.path);
    if (svg) {
        width = std::clamp(width, 1, kMaximumSide);
        height = std::clamp(height, 1, kMaximumSide);
    } else {
        width = height = 0;  // one texture at the image's own size
    }
    Key key{sprite.path, width, height};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    SdlHandle<SDL_Texture> t = Load(sprite, width, height);
    if (!t) return nullptr;
    return (textures_[key] = Entry{std::move(t), frame_}).texture.get();
}

SdlHandle<SDL_Texture> SdlTextureCache::Load(const Sprite& sprite, int width, int height) {
    SdlHandle<SDL_Surface> surface;
    if (width > 0) {
        const std::string* text = SvgText(sprite.path);
        if (!text) return nullptr;
        // IMG_LoadSizedSVG_RW leaves the stream open: the handle closes it.
        const SdlHandle<SDL_RWops> rw(SDL_RWFromConstMem(text->data(), int(text->size())));
        surface.reset(IMG_LoadSizedSVG_RW(rw.get(), width, height));
        ++rasterisations_;
    } else {
        // The header first: a PNG claiming a huge size is refused before it is decoded.
        const std::filesystem::path file = root_ / sprite.path;
        std::string head(24, '\0');
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), std::streamsize(head.size()));
        head.resize(size_t(in.gcount()));
        if (auto size = PngImageSize(head); size && (size->width > kMaximumSide || size->height > kMaximumSide)) {
            Failed(sprite.path, "the PNG is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                                    " pixels, larger than " + std::to_string(kMaximumSide) + " on a side");
            return nullptr;
        }
        surface.reset(IMG_Load(file.string().c_str()));
    }
    if (!surface) {
        Failed(sprite.path, IMG_GetError());
        return nullptr;
    }
    SdlHandle<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!t) {
        Failed(sprite.path, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

const std::string* SdlTextureCache::SvgText(const std::string& path) {
    if (auto it = svgText_.find(path); it != svgText_.end()) return &it->second;
    std::ifstream in(root_ / path, std::ios::binary);
    if (!in) {
        Failed(path, "cannot read the file");
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return &svgText_.emplace(path, std::move(text)).first->second;
}

void SdlTextureCache::Failed(const std::string& path, const std::string& why) {
    if (failed_.insert(path).second) std::cerr << "splatform: cannot draw sprite '" << path << "': " << why << "\n";
}

void SdlTextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
