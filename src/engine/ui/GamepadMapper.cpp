#include "engine/ui/GamepadMapper.h"

#include <cmath>

namespace engine {

void GamepadMapper::OnButton(Input& input, int padId, GamepadButton button, bool down) {
    Pad& pad = pads_[padId];
    switch (button) {
        case GamepadButton::DPadLeft: pad.dpadLeft = down; break;
        case GamepadButton::DPadRight: pad.dpadRight = down; break;
        case GamepadButton::South: pad.south = down; break;
        default: return;
    }
    Apply(input);
}

void GamepadMapper::OnAxis(Input& input, int padId, GamepadAxis axis, float value) {
    if (axis != GamepadAxis::LeftX || std::isnan(value)) return;
    Pad& pad = pads_[padId];
    const float threshold = pad.stick != 0 ? kStickRelease : kStickPress;
    int stick = 0;
    if (value >= threshold) stick = 1;
    if (value <= -threshold) stick = -1;
    // Swinging straight from one side to the other crosses the press threshold anyway.
    if (stick != 0 && stick != pad.stick && std::fabs(value) < kStickPress) stick = 0;
    pad.stick = stick;
    Apply(input);
}

void GamepadMapper::OnRemoved(Input& input, int padId) {
    pads_.erase(padId);
    Apply(input);
}

void GamepadMapper::ReleaseAll(Input& input) {
    pads_.clear();
    Apply(input);
}

void GamepadMapper::Apply(Input& input) const {
    bool left = false, right = false, jump = false;
    for (const auto& [id, pad] : pads_) {
        left = left || pad.dpadLeft || pad.stick < 0;
        right = right || pad.dpadRight || pad.stick > 0;
        jump = jump || pad.south;
    }
    input.SetButton("Left", Input::kGamepadSource, left);
    input.SetButton("Right", Input::kGamepadSource, right);
    input.SetButton("Jump", Input::kGamepadSource, jump);
}

}  // namespace engine
