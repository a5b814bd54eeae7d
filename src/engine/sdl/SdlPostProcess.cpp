#include "engine/sdl/SdlPostProcess.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Stretched over the screen with linear filtering; a smooth gradient needs no more.
constexpr int kVignetteWidth = 320;
constexpr int kVignetteHeight = 180;

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }

}  // namespace

float SdlPostProcess::VignetteAlpha(float intensity, float smoothness, float u, float v) {
    // 0 at the centre, 1 in the corners.
    const float d = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
    const float inner = 1.0f - std::clamp(smoothness, 0.01f, 1.0f);
    const float t = std::clamp((d - inner) / (1.0f - inner), 0.0f, 1.0f);
    return std::clamp(intensity, 0.0f, 1.0f) * t * t * (3 - 2 * t);
}

SDL_Texture* SdlPostProcess::Vignette(const PostProcessProfile& p) {
    if (vignette_ && madeIntensity_ == p.vignetteIntensity && madeSmoothness_ == p.vignetteSmoothness)
        return vignette_.get();
    if (!vignette_) {
        vignette_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          kVignetteWidth, kVignetteHeight));
        if (!vignette_) return nullptr;
        SDL_SetTextureBlendMode(vignette_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(vignette_.get(), SDL_ScaleModeLinear);
    }
    // White with the vignette's alpha; its colour is applied as a colour mod when drawn.
    std::vector<Uint32> pixels(size_t(kVignetteWidth) * kVignetteHeight);
    for (int y = 0; y < kVignetteHeight; ++y)
        for (int x = 0; x < kVignetteWidth; ++x) {
            const float u = (x + 0.5f) / kVignetteWidth * 2 - 1, v = (y + 0.5f) / kVignetteHeight * 2 - 1;
            const Uint32 a = Byte(VignetteAlpha(p.vignetteIntensity, p.vignetteSmoothness, u, v));
            pixels[size_t(y) * kVignetteWidth + x] = (a << 24) | 0xFFFFFFu;
        }
    SDL_UpdateTexture(vignette_.get(), nullptr, pixels.data(), kVignetteWidth * 4);
    madeIntensity_ = p.vignetteIntensity;
    madeSmoothness_ = p.vignetteSmoothness;
    return vignette_.get();
}

void SdlPostProcess::Apply(const PostProcessProfile& p, int width, int height) {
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
    if (p.HasVignette()) {
        if (SDL_Texture* t = Vignette(p)) {
            SDL_SetTextureColorMod(t, Byte(p.vignetteColor.r), Byte(p.vignetteColor.g), Byte(p.vignetteColor.b));
            SDL_SetTextureAlphaMod(t, Byte(p.vignetteColor.a));
            SDL_RenderCopy(renderer_, t, nullptr, &all);
        }
    }
}

}  // namespace engine
