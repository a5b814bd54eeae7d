#pragma once

namespace engine {

class Engine;

// A subsystem that plugs into fixed points of the frame (physics, rendering, UI, audio).
// The core knows nothing else about it; see Engine::RunFrame for when each hook runs.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput(Engine&) {}                    // 3: route pointers, poll devices
    virtual void OnPhysicsStep(Engine&, float /*dt*/) {} // 5: after the fixed steps: world step, then contacts
    virtual void OnRender(Engine&) {}                   // 9: draw (skipped headless)
    virtual void OnAudio(Engine&) {}                    // 9: after drawing
    virtual void OnEndOfFrame(Engine&) {}               // 10: after the end-of-frame destructions
};

}  // namespace engine
