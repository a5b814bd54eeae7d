// SPDX-License-Identifier: MIT
#include "app/WindowRunner.h"

#include <future>
#include <memory>

#include "app/Runner.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/WorkerThreads.h"
#include "engine/sdl/SdlPlatform.h"
#include "game/Register.h"

namespace app {

namespace {

// Asked before each frame: whether to run another one.
std::function<bool()> UntilDone(const Options& o, const engine::Engine& e) {
    if (o.frames || !o.screenshot.empty()) {
        const long long frames = o.frames.value_or(1);
        return [frames, n = 0LL]() mutable { return n++ < frames; };
    }
    if (o.seconds) return [&e, s = *o.seconds] { return e.GetTime().time < s; };
    return [] { return true; };
}

}  // namespace

int RunWindowed(const Options& o, const AddWindowSystems& addSystems) {
    // What the frames use is on the heap, held by the loop: in a browser the loop goes on
    // after this call has ended (SdlPlatform::RunLoop). The platform goes before the engine.
    struct Run {
        std::unique_ptr<engine::Engine> engine;
        engine::SdlPlatform platform;
        std::function<bool()> until;
    };
    auto run = std::make_shared<Run>();
    run->engine = CreateEngine(o);
    engine::Engine& e = *run->engine;
    engine::SdlPlatform& platform = run->platform;
    // The first scene's files are read and prepared while the window opens (the display
    // server and the graphics driver keep this thread waiting for tens of milliseconds);
    // a broken scene is reported once the window is there, as before.
    const std::string first = o.scene.empty() ? game::kFirstScene : o.scene;
    std::future<std::shared_ptr<const engine::PreparedScene>> read = engine::StartWorker(
        [&content = engine::ContentLoader::Of(e), first] { return content.PrepareScene(first); });

    engine::WindowOptions w;
    w.fullScreen = o.fullscreen;
    w.renderer = o.renderer;
    // Without a display the window cannot be shown: a usage matter (exit 2), said in one line.
    if (!platform.Open(w)) return platform.NoDisplay() ? 2 : 1;

    platform.Attach(e);
    if (addSystems) addSystems(e, platform);
    e.LoadSceneNow(read.get());

    // The game's own quit (the menu's "quit?" answered yes) ends the run like closing the window.
    run->until = UntilDone(o, e);
    platform.RunLoop(e, [run] { return !run->engine->QuitRequested() && run->until(); });
    const bool ok = o.screenshot.empty() || platform.SaveScreenshot(o.screenshot);
    platform.Detach();
    return ok ? 0 : 1;
}

}  // namespace app
