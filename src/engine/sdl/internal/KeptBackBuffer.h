// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

namespace engine {

// Whether an OpenGL window's back buffer still holds the last picture after a present, so
// that a frame need only draw what changed into it. GL leaves that undefined unless the
// driver says it swaps by copying (GLX_OML_swap_method, on X11): a software rasteriser such
// as llvmpipe does, and then copying a whole kept picture into the window every frame
// would cost more than drawing it.
//
// Opening: while the window and its OpenGL renderer are made, a KeptBackBufferChoice asks
// X11 for a window visual whose buffers swap by copying (it changes nothing elsewhere).
class KeptBackBufferChoice {
public:
    // `window` made, its renderer not yet: picks the visual SDL then uses when it makes
    // the window anew for OpenGL.
    explicit KeptBackBufferChoice(SDL_Window* window);
    ~KeptBackBufferChoice();  // SDL's own choice again, for later windows
    KeptBackBufferChoice(const KeptBackBufferChoice&) = delete;
    KeptBackBufferChoice& operator=(const KeptBackBufferChoice&) = delete;

    bool Chosen() const { return chosen_; }

private:
    bool chosen_ = false;
    bool loaded_ = false;
};

// True when the window's current OpenGL context presents by copying its back buffer: the
// picture stays there after the present. False where that cannot be known.
bool BackBufferKept(SDL_Window* window);

}  // namespace engine
