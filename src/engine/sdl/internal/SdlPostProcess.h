// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include "engine/render/PostProcessProfile.h"
#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlTextureCache.h"

namespace engine {

// Lays a post-processing profile over the drawn world: the colour tint multiplies every
// pixel, then the vignette darkens the edges towards its colour. Both are overlays drawn
// with blending, which every SDL render driver can do (no shaders); the vignette only where
// it is not clear.
class SdlPostProcess {
public:
    explicit SdlPostProcess(SDL_Renderer* renderer) : renderer_(renderer) {}
    SdlPostProcess(const SdlPostProcess&) = delete;
    SdlPostProcess& operator=(const SdlPostProcess&) = delete;

    // Over the whole current render target, `width` x `height` pixels.
    // Over the current target; only within `clip` where one is given.
    void Apply(const PostProcessProfile& profile, int width, int height, const SDL_Rect* clip = nullptr);

    // The vignette's alpha (0..1) at a point given in -1..1 of the screen on each axis.
    static float VignetteAlpha(float intensity, float smoothness, float u, float v);

private:
    // False when it cannot be made. The quarters: the top left one, then top right, bottom
    // left, bottom right.
    bool MakeVignette(const PostProcessProfile& p, int width, int height);

    SDL_Renderer* renderer_;
    // Where pieces pay (the software renderer), each quarter is a texture of its own, mirrored
    // in its pixels: a mirrored copy there goes through a scratch copy of every piece. Else
    // only the first, mirrored as it is drawn.
    SdlTextureCache::Texture vignette_[4];
    bool mirroredInPixels_ = false;
    float madeIntensity_ = -1, madeSmoothness_ = -1;
    int madeWidth_ = 0, madeHeight_ = 0;  // the screen's: the texture is a quarter of it
};

}  // namespace engine
