// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <string>

#include "engine/sdl/internal/SdlHandle.h"

namespace engine {

// A picture of what the renderer has drawn so far in this frame. Read it before
// SDL_RenderPresent: after presenting, the back buffer's contents are undefined.
class Screenshot {
public:
    // The whole render output as a 32-bit surface; null on failure.
    static SdlHandle<SDL_Surface> Read(SDL_Renderer* renderer);
    // Reads and writes a PNG. False, with `error` set to one line, on failure.
    static bool SavePng(SDL_Renderer* renderer, const std::string& path, std::string& error);
};

}  // namespace engine
