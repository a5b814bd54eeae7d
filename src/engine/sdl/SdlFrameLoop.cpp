// SPDX-License-Identifier: MIT
// The frame loop of a desktop window: this thread runs frames back to back, each paced by
// the renderer to its beat.
#include <SDL.h>

#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/internal/SdlRenderer.h"

namespace engine {

void SdlPlatform::RunLoop(Engine& engine, const std::function<bool()>& keepGoing) {
    if (!opened_) return;
    Attach(engine);
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // The renderer waits for each frame's beat just before it presents.
    if (renderer_) renderer_->SetPaced(true);
    while (!window_.QuitRequested() && keepGoing()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        Step(engine, float(double(now - last) / freq));
        last = now;
        if (!renderer_) window_.WaitForNextFrame(device_.TargetFrameRate());
    }
    if (renderer_) renderer_->SetPaced(false);
}

}  // namespace engine
