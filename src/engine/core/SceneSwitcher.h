// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneContent.h"

namespace engine {

// Scene requests and their reading: when a requested scene is ready to switch in, and
// what happens when it cannot be built. The switch itself (unloading, adopting, the
// creation steps) is the engine's, at step 2 of the frame.
//
// A plain request reads the file on the main thread at the switch; an asynchronous one
// reads and prepares it on a worker thread at once (reading is thread-safe) while the
// current scene keeps running. A second request replaces a pending one; the replaced
// worker is kept until it has finished, since it reads through the engine's content.
//
// Once read, the scene is built, and the switch waits until the engine's systems are ready
// for it (EngineSystem::ReadyFor: in a window, until the renderer has made its pictures),
// so that its first frame costs no more than any other. The current scene plays on
// meanwhile. Deterministic runs never wait, and no switch waits longer than
// kMaximumHeldFrames frames.
class SceneSwitcher {
public:
    using PreparedPtr = std::shared_ptr<const PreparedScene>;
    using Roots = SceneContent::Roots;
    static constexpr std::uint64_t kMaximumHeldFrames = 45;
    using LoadFailedHandler = std::function<void(const std::string& scene, const std::exception& error)>;

    explicit SceneSwitcher(SceneContent& content) : content_(content) {}
    // Waits for any worker still reading.
    ~SceneSwitcher();
    SceneSwitcher(const SceneSwitcher&) = delete;
    SceneSwitcher& operator=(const SceneSwitcher&) = delete;

    void Request(const std::string& name, bool async, std::uint64_t frame);
    bool Pending() const { return pending_.active; }
    std::string PendingName() const { return pending_.active ? pending_.name : std::string(); }

    // Headless runs: an asynchronous load switches at the first frame after its request,
    // waiting for the worker if need be, so that every run is the same.
    void SetDeterministic(bool on) { deterministic_ = on; }
    // Without a handler a scene that cannot be built throws its ContentError out of the
    // frame; with one, the handler is told and the current scene plays on.
    void SetLoadFailedHandler(LoadFailedHandler h) { loadFailed_ = std::move(h); }

    // What the engine does at a switch: `build` makes the objects (a broken scene throws
    // there before anything changes), `ready` asks the systems whether they are ready for
    // them, `switchTo` replaces the current scene with them.
    struct Steps {
        std::function<Roots(const PreparedScene&)> build;
        std::function<bool(const Roots&)> ready;
        std::function<void(const PreparedScene&, Roots)> switchTo;
    };
    // Step 2 of frame `frame`: when the pending scene is due, builds it, and switches to it
    // once the systems are ready (or it has waited too long, or the run is deterministic).
    void SwitchIfDue(std::uint64_t frame, const Steps& steps);
    // Forgets workers that have finished (end of frame).
    void DropFinishedWorkers();

private:
    // A built scene's roots while they wait. Dropped unadopted (a request replaced it, or
    // the engine went), their components let go of their objects, which they own: else
    // the trees would keep themselves alive.
    struct WaitingRoots {
        Roots roots;
        WaitingRoots() = default;
        WaitingRoots(WaitingRoots&& o) noexcept : roots(std::move(o.roots)) { o.roots.clear(); }
        WaitingRoots& operator=(WaitingRoots&& o) noexcept {
            if (this != &o) {
                Release();
                roots = std::move(o.roots);
                o.roots.clear();
            }
            return *this;
        }
        ~WaitingRoots() { Release(); }
        void Release();
    };
    struct PendingLoad {
        bool active = false;
        std::string name;
        std::uint64_t requestedInFrame = 0;
        std::shared_future<PreparedPtr> prepared;
        // Built, waiting for the systems to be ready for it.
        bool built = false;
        WaitingRoots roots;
        std::uint64_t builtInFrame = 0;
    };

    SceneContent& content_;
    PendingLoad pending_;
    std::vector<std::shared_future<PreparedPtr>> abandoned_;
    bool deterministic_ = false;
    LoadFailedHandler loadFailed_;
};

}  // namespace engine
