// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/sdl/internal/SdlEventListener.h"

namespace engine {

class GraphicsDevice;
class SdlWindow;

// Hands the window's SDL events to the input layer at the frame's input step. The
// platform polls SDL before each frame (so that a minimised or unfocused window pauses
// that very frame) and queues the events here; the engine's input step, which first
// forgets the last frame's presses, then delivers them to every listener in order.
class SdlEventPump : public EngineSystem {
public:
    SdlEventPump(const SdlWindow& window, const GraphicsDevice& device)
        : EngineSystem(SystemPhase::InputSource), window_(window), device_(device) {}

    void AddListener(SdlEventListener* l);
    void Queue(const SDL_Event& e) { queued_.push_back(e); }

    void OnInput(Engine& engine) override;

private:
    const SdlWindow& window_;
    const GraphicsDevice& device_;
    std::vector<SdlEventListener*> listeners_;
    std::vector<SDL_Event> queued_;
};

}  // namespace engine
