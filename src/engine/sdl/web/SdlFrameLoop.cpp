// SPDX-License-Identifier: MIT
// The frame loop of a page: the browser calls back once per display refresh (and not at
// all while the page is hidden); a page may never block, so no frame waits for its beat.
#include <emscripten.h>

#include <algorithm>

#include "engine/sdl/SdlPlatform.h"

namespace engine {

namespace {

struct BrowserLoop {
    SdlPlatform* platform;
    Engine* engine;
    std::function<bool()> keepGoing;
    double last = 0;  // ms, when the last frame ran
    double due = 0;   // ms, when the next one is
    int frames = 0;
};

// A refresh that comes before the next frame's turn runs nothing, so a 60 Hz display shows
// a game of 30 frames a second every other refresh. The refreshes come a little early or
// late; a frame a whole period late starts a new beat rather than a burst.
void Tick(void* state) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(state);
    if (loop.platform->Window().QuitRequested() || !loop.keepGoing()) {
        // The game's own quit: a page cannot close itself, so it says how to play again.
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.splatformEnded) Module.splatformEnded();
        });
        return;
    }
    constexpr double kSlackMs = 2.0;
    const double now = emscripten_get_now();
    if (now + kSlackMs < loop.due) return;
    const double period = 1000.0 / std::max(1, loop.platform->Device().TargetFrameRate());
    loop.due = loop.due + period < now ? now + period : loop.due + period;
    const float dt = loop.last > 0 ? float((now - loop.last) / 1000.0) : float(period / 1000.0);
    loop.last = now;
    loop.platform->Step(*loop.engine, dt);
    // The frames run so far, for the page's scripts (the browser benchmark counts them).
    EM_ASM({ Module.splatformFrames = $0; }, ++loop.frames);
}

}  // namespace

// Hands the frames to the browser and does not come back: the call ends the program's
// start (nothing after it runs), so what the loop needs lives on the heap as long as the page.
void SdlPlatform::RunLoop(Engine& engine, const std::function<bool()>& keepGoing) {
    if (!opened_) return;
    Attach(engine);
    auto* loop = new BrowserLoop{this, &engine, keepGoing};
    emscripten_set_main_loop_arg(&Tick, loop, 0, 1);
}

}  // namespace engine
