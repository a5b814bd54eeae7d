// SPDX-License-Identifier: MIT
#pragma once
#include <SDL.h>

#include <map>

#include "engine/sdl/internal/SdlHandle.h"
#include "engine/sdl/internal/SdlScreenMapping.h"
#include "engine/ui/GamepadMapper.h"
#include "engine/ui/KeyboardMapper.h"
#include "engine/ui/PointerMapper.h"

namespace engine {

// The window's keyboard, mouse, touch and game controllers, fed into the engine's Input
// through the input layer's mappers: keys the game reads, pointer actions in screen
// pixels of the drawing resolution, and the virtual buttons a pad holds. Controllers are
// opened as they are plugged in. When the window loses the focus everything held is let
// go (the matching up events would go to another window).
class Engine;

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // One event of the window, handed on by the event pump.
    void OnSdlEvent(const SDL_Event& e, const SdlScreenMapping& mapping, Engine& engine);
    // Before SDL's controller subsystem goes.
    void CloseControllers();

    static GamepadButton ButtonOf(Uint8 sdlButton);
    static GamepadAxis AxisOf(Uint8 sdlAxis);

private:
    void OnController(const SDL_Event& e, Input& input);
    void OnFocusLost(Input& input);

    KeyboardMapper keyboard_;
    PointerMapper pointers_;
    GamepadMapper gamepads_;
    std::map<SDL_JoystickID, SdlHandle<SDL_GameController>> controllers_;
};

}  // namespace engine
