#include "engine/sdl/SdlPostProcess.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

}  // namespace

float SdlPostProcess::VignetteAlpha(float intensity, float smoothness, float u, float v) {
    // 0 at the centre, 1 in the corners.
    const float d = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
    const float inner = 1.0f - std::clamp(smoothness, 0.01f, 1.0f);
    const float t = std::clamp((d - inner) / (1.0f - inner), 0.0f, 1.0f);
    return std::clamp(intensity, 0.0f, 1.0f) * t * t * (3 - 2 * t);
}

// Made at the screen's own size, so that it is drawn pixel for pixel and only where it
// darkens anything: its clear middle is never drawn at all.
const SdlTextureCache::Texture* SdlPostProcess::Vignette(const PostProcessProfile& p, int width, int height) {
    if (vignette_.texture && madeIntensity_ == p.vignetteIntensity && madeSmoothness_ == p.vignetteSmoothness &&
        vignette_.width == width && vignette_.height == height)
        return &vignette_;
    vignette_ = {};
    vignette_.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!vignette_.texture) return nullptr;
    SDL_SetTextureBlendMode(vignette_.texture.get(), SDL_BLENDMODE_BLEND);
    // White with the vignette's alpha; its colour is applied as a colour mod when drawn.
    // Symmetric about both middles: a quarter is worked out, the rest mirrored.
    std::vector<Uint32> pixels(size_t(width) * height);
    for (int y = 0; y < (height + 1) / 2; ++y)
        for (int x = 0; x < (width + 1) / 2; ++x) {
            const float u = (x + 0.5f) / width * 2 - 1, v = (y + 0.5f) / height * 2 - 1;
            const Uint32 a = Byte(VignetteAlpha(p.vignetteIntensity, p.vignetteSmoothness, u, v));
            const Uint32 px = (a << 24) | 0xFFFFFFu;
            const int mx = width - 1 - x, my = height - 1 - y;
            pixels[size_t(y) * width + x] = pixels[size_t(y) * width + mx] = px;
            pixels[size_t(my) * width + x] = pixels[size_t(my) * width + mx] = px;
        }
    SDL_UpdateTexture(vignette_.texture.get(), nullptr, pixels.data(), width * 4);
    vignette_.width = width;
    vignette_.height = height;
    vignette_.pieces = SplitByAlpha(pixels.data(), width, height, width, SdlTextureCache::kPieceTile);
    madeIntensity_ = p.vignetteIntensity;
    madeSmoothness_ = p.vignetteSmoothness;
    return &vignette_;
}

void SdlPostProcess::Apply(const PostProcessProfile& p, int width, int height, const SDL_Rect* clip) {
    const SDL_Rect all{0, 0, width, height};
    if (p.HasTint()) {
        // The tint's alpha says how strongly it applies.
        const float a = std::clamp(p.tint.a, 0.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer_, Byte(1 + (p.tint.r - 1) * a), Byte(1 + (p.tint.g - 1) * a),
                               Byte(1 + (p.tint.b - 1) * a), 255);
        SDL_RenderFillRect(renderer_, &all);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (p.HasVignette() && width > 0 && height > 0) {
        if (const SdlTextureCache::Texture* t = Vignette(p, width, height)) {
            SDL_Texture* tex = t->texture.get();
            SDL_SetTextureColorMod(tex, Byte(p.vignetteColor.r), Byte(p.vignetteColor.g), Byte(p.vignetteColor.b));
            SDL_SetTextureAlphaMod(tex, Byte(p.vignetteColor.a));
            CopyAtOwnSize(renderer_, *t, 0, 0, Byte(p.vignetteColor.a), SDL_FLIP_NONE, clip);
        }
    }
}

}  // namespace engine
