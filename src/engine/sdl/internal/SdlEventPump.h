// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class GraphicsDevice;
class SdlInput;
class SdlWindow;

// Hands the window's SDL events to the input layer at the frame's input step. The
// platform polls SDL before each frame (so that a minimised or unfocused window pauses
// that very frame) and queues the events here, window events included (the window has
// handled them first; its own keys, F11 and Alt+Enter, are not queued); the engine's
// input step, which first forgets the last frame's presses, then hands them to the
// input in arrival order, before pointer routing.
class SdlEventPump : public EngineSystem {
public:
    SdlEventPump(const SdlWindow& window, const GraphicsDevice& device, SdlInput& input)
        : EngineSystem(SystemPhase::InputSource), window_(window), device_(device), input_(input) {}

    void Queue(const SDL_Event& e) { queued_.push_back(e); }

    void OnInput(Engine& engine) override;

private:
    const SdlWindow& window_;
    const GraphicsDevice& device_;
    SdlInput& input_;
    std::vector<SDL_Event> queued_;
};

}  // namespace engine
