// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlPostProcess.h"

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

// Made at the screen's own size, so that it is drawn pixel for pixel and, where pieces pay,
// only where it darkens anything: its clear middle is not drawn at all. It is the same
// about both middles, so only its top left quarter is computed; the other three are that quarter mirrored, in their own
// textures where pieces pay.
bool SdlPostProcess::MakeVignette(const PostProcessProfile& p, int width, int height) {
    const int qw = (width + 1) / 2, qh = (height + 1) / 2;
    if (vignette_[0].texture && madeIntensity_ == p.vignetteIntensity && madeSmoothness_ == p.vignetteSmoothness &&
        madeWidth_ == width && madeHeight_ == height)
        return true;
    for (auto& v : vignette_) v = {};
    // White with the vignette's alpha; its colour is applied as a colour mod when drawn.
    std::vector<Uint32> pixels(size_t(qw) * qh);
    for (int y = 0; y < qh; ++y)
        for (int x = 0; x < qw; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2 - 1,
                        v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2 - 1;
            const Uint32 a = Byte(VignetteAlpha(p.vignetteIntensity, p.vignetteSmoothness, u, v));
            pixels[size_t(y) * qw + x] = (a << 24) | 0xFFFFFFu;
        }
    const bool piecesPay = PiecesPayOn(renderer_);
    mirroredInPixels_ = piecesPay;
    std::vector<Uint32> mirrored(pixels.size());
    for (int q = 0; q < (mirroredInPixels_ ? 4 : 1); ++q) {
        const bool flipX = q & 1, flipY = q & 2;
        for (int y = 0; y < qh; ++y)
            for (int x = 0; x < qw; ++x)
                mirrored[size_t(y) * qw + x] = pixels[size_t(flipY ? qh - 1 - y : y) * qw + (flipX ? qw - 1 - x : x)];
        SdlTextureCache::Texture& t = vignette_[q];
        t.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, qw, qh));
        if (!t.texture) return false;
        SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t.texture.get(), nullptr, mirrored.data(), qw * 4);
        t.width = qw;
        t.height = qh;
        t.pieces = PiecesFor(piecesPay, SplitByAlpha(mirrored.data(), qw, qh, qw, SdlTextureCache::kPieceTile), qw, qh);
    }
    madeIntensity_ = p.vignetteIntensity;
    madeSmoothness_ = p.vignetteSmoothness;
    madeWidth_ = width;
    madeHeight_ = height;
    return true;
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
        if (MakeVignette(p, width, height)) {
            const SdlTextureCache::Texture& first = vignette_[0];
            // Each quarter of the screen from the one kept, mirrored as it lies. On an odd
            // side the quarters share the middle row or column, which only one of them
            // draws (twice would darken it twice).
            const int qw = first.width, qh = first.height;
            struct Quarter {
                SDL_Rect area;
                int x, y;
                int flip;
            } const quarters[] = {
                {{0, 0, qw, qh}, 0, 0, SDL_FLIP_NONE},
                {{qw, 0, width - qw, qh}, width - qw, 0, SDL_FLIP_HORIZONTAL},
                {{0, qh, qw, height - qh}, 0, height - qh, SDL_FLIP_VERTICAL},
                {{qw, qh, width - qw, height - qh}, width - qw, height - qh, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL},
            };
            SDL_Rect kept;
            SDL_RenderGetClipRect(renderer_, &kept);
            const bool clipped = SDL_RenderIsClipEnabled(renderer_);
            for (int i = 0; i < 4; ++i) {
                const Quarter& q = quarters[i];
                SDL_Rect within;
                if (!SDL_IntersectRect(&q.area, clip ? clip : &all, &within)) continue;
                const SdlTextureCache::Texture& t = mirroredInPixels_ ? vignette_[i] : first;
                SDL_Texture* tex = t.texture.get();
                SDL_SetTextureColorMod(tex, Byte(p.vignetteColor.r), Byte(p.vignetteColor.g), Byte(p.vignetteColor.b));
                SDL_SetTextureAlphaMod(tex, Byte(p.vignetteColor.a));
                SDL_RenderSetClipRect(renderer_, &within);
                CopyAtOwnSize(renderer_, t, q.x, q.y, Byte(p.vignetteColor.a),
                              mirroredInPixels_ ? SDL_FLIP_NONE : static_cast<SDL_RendererFlip>(q.flip), &within);
            }
            SDL_RenderSetClipRect(renderer_, clipped ? &kept : nullptr);
        }
    }
}

}  // namespace engine
