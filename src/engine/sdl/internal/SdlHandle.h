// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <memory>

// SDL_ttf's handle, declared as its header does: the header stays inside the backend's
// sources. (SDL_mixer's handles are freed through the library it loads: SdlMixer.)
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Frees any SDL handle the way its library wants it freed. Null is never passed on.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    void operator()(TTF_Font* f) const;
};

// The one owner of an SDL handle: SdlHandle<SDL_Texture> t(SDL_CreateTexture(...)).
// Whatever the handle depends on must outlive it (a texture its renderer, a font TTF_Quit).
template <class T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

}  // namespace engine
