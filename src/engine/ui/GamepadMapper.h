// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <set>

#include "engine/core/Input.h"

namespace engine {

// The axes of a standard game controller (its buttons are in InputBindings.h). The window
// maps SDL_GameControllerAxis to these.
enum class GamepadAxis { LeftX, LeftY, Other };

// Turns game-controller events into the virtual buttons the on-screen controls hold: each
// game action is held by the pad buttons the input's bindings give it (by default the
// d-pad walks, the south button jumps, Start holds "Pause" and Back (Select) "Restart"),
// and the left stick always walks ("Left", "Right"). For the menus the d-pad or stick
// also holds "Up" and "Down", the south button "Submit", the east button "Cancel". All pads
// together are one holder (Input::kGamepadSource), held while any pad holds it; the d-pad
// and the stick of a pad count separately, so letting go of one keeps the other.
class GamepadMapper {
public:
    // The stick walks past kStickPress and stops below kStickRelease; the gap keeps a
    // stick resting near the threshold from stuttering.
    static constexpr float kStickPress = 0.5f;
    static constexpr float kStickRelease = 0.35f;

    void OnButton(Input& input, int padId, GamepadButton button, bool down);
    // `value` from -1 (left, up) to 1: SDL's axis value divided by 32767.
    void OnAxis(Input& input, int padId, GamepadAxis axis, float value);
    // The pad was unplugged: whatever it held is let go.
    void OnRemoved(Input& input, int padId);
    void ReleaseAll(Input& input);

private:
    struct Pad {
        std::set<GamepadButton> held;
        int stick = 0;   // -1 left, 0 centre, 1 right
        int stickY = 0;  // -1 up, 0 centre, 1 down (SDL's axis grows downwards)
    };
    static int StickState(int current, float value);
    void Apply(Input& input) const;

    std::map<int, Pad> pads_;
};

}  // namespace engine
