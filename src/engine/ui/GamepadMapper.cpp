// SPDX-License-Identifier: MIT
#include "engine/ui/GamepadMapper.h"

#include <cmath>

namespace engine {

void GamepadMapper::OnButton(Input& input, int padId, GamepadButton button, bool down) {
    Pad& pad = pads_[padId];
    switch (button) {
        case GamepadButton::DPadLeft: pad.dpadLeft = down; break;
        case GamepadButton::DPadRight: pad.dpadRight = down; break;
        case GamepadButton::DPadUp: pad.dpadUp = down; break;
        case GamepadButton::DPadDown: pad.dpadDown = down; break;
        case GamepadButton::South: pad.south = down; break;
        case GamepadButton::East: pad.east = down; break;
        case GamepadButton::Start: pad.start = down; break;
        case GamepadButton::Back: pad.back = down; break;
        default: return;
    }
    Apply(input);
}

int GamepadMapper::StickState(int current, float value) {
    const float threshold = current != 0 ? kStickRelease : kStickPress;
    int stick = 0;
    if (value >= threshold) stick = 1;
    if (value <= -threshold) stick = -1;
    // Swinging straight from one side to the other crosses the press threshold anyway.
    if (stick != 0 && stick != current && std::fabs(value) < kStickPress) stick = 0;
    return stick;
}

void GamepadMapper::OnAxis(Input& input, int padId, GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Other || std::isnan(value)) return;
    Pad& pad = pads_[padId];
    int& stick = axis == GamepadAxis::LeftX ? pad.stick : pad.stickY;
    stick = StickState(stick, value);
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
    bool left = false, right = false, up = false, down = false, jump = false, cancel = false, pause = false, restart = false;
    for (const auto& [id, pad] : pads_) {
        left = left || pad.dpadLeft || pad.stick < 0;
        right = right || pad.dpadRight || pad.stick > 0;
        up = up || pad.dpadUp || pad.stickY < 0;
        down = down || pad.dpadDown || pad.stickY > 0;
        jump = jump || pad.south;
        cancel = cancel || pad.east;
        pause = pause || pad.start;
        restart = restart || pad.back;
    }
    input.SetButton("Left", Input::kGamepadSource, left);
    input.SetButton("Right", Input::kGamepadSource, right);
    input.SetButton("Up", Input::kGamepadSource, up);
    input.SetButton("Down", Input::kGamepadSource, down);
    input.SetButton("Jump", Input::kGamepadSource, jump);
    input.SetButton("Submit", Input::kGamepadSource, jump);
    input.SetButton("Cancel", Input::kGamepadSource, cancel);
    input.SetButton("Pause", Input::kGamepadSource, pause);
    input.SetButton("Restart", Input::kGamepadSource, restart);
}

}  // namespace engine
