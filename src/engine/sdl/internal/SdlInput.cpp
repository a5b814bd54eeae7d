// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SdlInput.h"

#include "engine/core/Engine.h"

namespace engine {

// Sorts the window's SDL events and passes them to the keyboard, pointer and gamepad mappers
// together with the engine's Input. OnSdlEvent() handles keys, mouse, touch and window events and
// leaves the rest to OnController(). Open controllers are kept in a map by instance id, whose
// handles close them when erased. CloseControllers() has to run before SDL's controller subsystem
// quits; the destructor's call then finds an empty map.
SdlInput::~SdlInput() { CloseControllers(); }

void SdlInput::CloseControllers() { controllers_.clear(); }

// Face buttons are named by their place on the pad: SDL's A is the bottom one (South), X the left
// one (West). Buttons not listed, such as the stick clicks, become Other.
GamepadButton SdlInput::ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        default: return GamepadButton::Other;
    }
}

// Only the left stick's axes are told apart; the right stick and the triggers become Other.
GamepadAxis SdlInput::AxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        default: return GamepadAxis::Other;
    }
}

void SdlInput::OnSdlEvent(const SDL_Event& e, const SdlScreenMapping& map, Engine& engine) {
    Input& input = engine.GetInput();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A scancode stands for the key's place on the keyboard, whatever the layout. SDL
            // repeats SDL_KEYDOWN while a key is held, and the repeats are passed on like first
            // presses.
            keyboard_.Handle(input, {int(e.key.keysym.scancode), e.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event, marked SDL_TOUCH_MOUSEID. The finger
            // cases below take the touch itself, so without this check one tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointers_.MouseButton(input, e.type == SDL_MOUSEBUTTONDOWN, map.FromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointers_.MouseMotion(input, map.FromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window (0..1), not in pixels like the
            // mouse, hence the other mapping call.
            pointers_.FingerDown(input, e.tfinger.fingerId, map.FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            pointers_.FingerMotion(input, e.tfinger.fingerId, map.FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            pointers_.FingerUp(input, e.tfinger.fingerId, map.FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnFocusLost(input);
            // Nothing is hovered by a mouse outside the window.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.SetMousePosition(std::nullopt);
            break;
        default:
            OnController(e, input);
            break;
    }
}

void SdlInput::OnController(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, but in the other controller events it is an
            // instance id. The opened controller is therefore asked for its instance id, the key
            // under which its removal finds it.
            if (SdlHandle<SDL_GameController> c{SDL_GameControllerOpen(e.cdevice.which)}) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
                if (!controllers_.count(id)) controllers_[id] = std::move(c);  // else `c` closes the second opening
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            gamepads_.OnRemoved(input, e.cdevice.which);
            controllers_.erase(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepads_.OnButton(input, e.cbutton.which, ButtonOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Axis values run from -32768 to 32767, so full right gives exactly 1, while full left
            // comes out a hair below -1.
            gamepads_.OnAxis(input, e.caxis.which, AxisOf(e.caxis.axis), float(e.caxis.value) / 32767.0f);
            break;
        default: break;
    }
}

// Only what is held is dropped; the controllers stay open, so they need no new
// SDL_CONTROLLERDEVICEADDED when the focus returns.
void SdlInput::OnFocusLost(Input& input) {
    keyboard_.ReleaseAll(input);
    pointers_.CancelAll(input);
    gamepads_.ReleaseAll(input);
}

}  // namespace engine
