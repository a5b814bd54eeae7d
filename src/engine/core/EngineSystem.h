// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// Where a system stands in the frame. Within every hook of Engine::RunFrame the systems
// run phase by phase, in this order, and within one phase in the order they were added;
// so the order is declared by each system, never by the order of the code that adds it.
enum class SystemPhase {
    InputSource,     // feeds Input: the window's event pump, a replay, the demo
    InputRecording,  // reads what the source fed (a replay recorder)
    PointerRouting,  // turns pointers into events: UI first, then world objects
    Simulation,      // the physics world
    Presentation,    // the graphics device, the renderer, the mixer
};

// A subsystem that plugs into fixed points of the frame (input, physics, rendering,
// audio). The core knows nothing else about it; see Engine::RunFrame for when each hook runs.
class EngineSystem {
public:
    explicit EngineSystem(SystemPhase phase) : phase_(phase) {}
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    SystemPhase Phase() const { return phase_; }

    // 2: a requested scene is built (its objects exist, not yet adopted: no step of theirs
    // has run) and would now replace the current one. A system that needs time to get
    // ready for it (the renderer making the new scene's pictures) starts that and answers
    // false: the switch is held, the current scene plays on, and the question comes again
    // at step 2 of each later frame until every system answers true.
    virtual bool ReadyFor(Engine&, const std::vector<std::shared_ptr<SceneObject>>& /*roots*/) { return true; }
    virtual void OnInput(Engine&) {}                     // 3: poll devices, route pointers
    virtual void OnPhysicsStep(Engine&, float /*dt*/) {} // 5: after the fixed steps: world step, then contacts
    virtual void OnRender(Engine&) {}                    // 9: draw (skipped headless)
    virtual void OnAudio(Engine&) {}                     // 9: after drawing
    virtual void OnEndOfFrame(Engine&) {}                // 10: after the end-of-frame destructions

private:
    SystemPhase phase_;
};

}  // namespace engine
