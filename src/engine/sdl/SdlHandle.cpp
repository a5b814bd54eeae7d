/*
 * Frees fonts, chunks and music here, where the library headers that declare the calls are
 * included.
 */
#include "engine/sdl/SdlHandle.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace engine {

void SdlDeleter::operator()(TTF_Font* f) const { TTF_CloseFont(f); }
void SdlDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
void SdlDeleter::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

}  // namespace engine
