// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlHandle.h"

#include <SDL_ttf.h>

namespace engine {

void SdlDeleter::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

}  // namespace engine
