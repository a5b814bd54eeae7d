// SPDX-License-Identifier: MIT
// The frame loop of a desktop window: this thread runs frames back to back, each paced by
// the renderer to its beat.
#include <SDL.h>

#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/internal/SdlRenderer.h"

namespace engine {

namespace {

// At most this long between two frames while the game is paused by the window's state (a
// scene read meanwhile is still switched to within this time).
constexpr int kPausedWaitMs = 250;

}  // namespace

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
        // Minimised or in the background, game time stands still and nothing moves: what
        // could change the picture or the game comes as an event (focus, exposure, a key),
        // so the loop waits for one instead of running frames that do nothing. The frame
        // after the wait is one beat long, as if none had passed.
        if (window_.ShouldPause()) {
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
            const double beat = double(FramePacer::PeriodFor(device_.TargetFrameRate(), window_.RefreshRate())) / 1e9;
            last = SDL_GetPerformanceCounter() - Uint64(beat * freq);
        }
    }
    if (renderer_) renderer_->SetPaced(false);
}

}  // namespace engine
