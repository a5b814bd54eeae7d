// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/Screenshot.h"

#include <SDL_image.h>

namespace engine {

// Copies the renderer's output into a surface in memory and can write it out as a PNG. SavePng()
// gets its pixels from Read(), drops their alpha and writes the file, and a step that fails ends
// it with an error text of its own. Handles own the surfaces, so every return frees them.
SdlHandle<SDL_Surface> Screenshot::Read(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SdlHandle<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    // SDL writes the rows straight into the surface, so the format and pitch must be the surface's
    // own.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) return nullptr;
    return s;
}

bool Screenshot::SavePng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    const SdlHandle<SDL_Surface> s = Read(renderer);
    if (!s) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    // The window has no transparency: an opaque picture, whatever the drawing left in alpha.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    const SdlHandle<SDL_Surface> opaque(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque) {
        error = std::string("cannot convert the screenshot: ") + SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(opaque.get(), path.c_str()) != 0) {
        error = "cannot write the screenshot '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
