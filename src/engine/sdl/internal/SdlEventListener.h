// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include "engine/sdl/internal/SdlScreenMapping.h"

namespace engine {

class Engine;

// Something that wants the window's SDL events: keyboard, mouse, touch and game
// controllers for the input layer. SdlPlatform's event pump is the only caller of
// SDL_PollEvent; it hands every event to each listener in the frame's input step (after
// Input::BeginFrame, before pointer routing), in arrival order. Window events (resize,
// focus, minimise, quit) are handled by the window first and passed on too; the window's
// own keys (F11, Alt+Enter) are not passed on.
class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    virtual void OnSdlEvent(const SDL_Event& event, const SdlScreenMapping& mapping, Engine& engine) = 0;
};

}  // namespace engine
