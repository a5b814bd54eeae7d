// SPDX-License-Identifier: MIT
#include "engine/ui/GamepadMapper.h"

#include <cmath>

namespace engine {

// Keeps the buttons held and the stick direction of each pad, and after a change works out the
// virtual buttons afresh from all pads. OnButton, OnAxis, OnRemoved and ReleaseAll only edit that
// state and then call Apply, which sends the complete result as one holder, so no event has to
// know what else is held.
void GamepadMapper::OnButton(Input& input, int padId, GamepadButton button, bool down) {
    if (button == GamepadButton::Other) return;
    Pad& pad = pads_[padId];
    // False for a repeated down or an unmatched up, so one press is noted once.
    const bool changed = down ? pad.held.insert(button).second : pad.held.erase(button) > 0;
    if (changed && down) input.NoteRawPress(InputBindings::Device::Pad, static_cast<int>(button));
    Apply(input);
}

int GamepadMapper::StickState(int current, float value) {
    // From rest a value of 0.4 is below 0.5 and stays 0; with the stick already at 1 the threshold
    // is 0.35, so 0.4 keeps it held.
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
    // With the pad gone, Apply lets go of what no other pad holds.
    pads_.erase(padId);
    Apply(input);
}

void GamepadMapper::ReleaseAll(Input& input) {
    pads_.clear();
    Apply(input);
}

void GamepadMapper::Apply(Input& input) const {
    const auto anyHolds = [this](GamepadButton b) {
        for (const auto& [id, pad] : pads_)
            if (pad.held.count(b)) return true;
        return false;
    };
    bool stickLeft = false, stickRight = false, up = false, down = false;
    for (const auto& [id, pad] : pads_) {
        stickLeft = stickLeft || pad.stick < 0;
        stickRight = stickRight || pad.stick > 0;
        up = up || pad.stickY < 0;
        down = down || pad.stickY > 0;
    }
    for (const InputBindings::Action& a : input.Bindings().Actions()) {
        // The stick is matched by action name, so rebinding pad buttons does not affect it.
        bool held = (a.name == "Left" && stickLeft) || (a.name == "Right" && stickRight);
        for (GamepadButton b : a.pad) held = held || anyHolds(b);
        input.SetButton(a.name, Input::kGamepadSource, held);
    }
    input.SetButton("Up", Input::kGamepadSource, up || anyHolds(GamepadButton::DPadUp));
    input.SetButton("Down", Input::kGamepadSource, down || anyHolds(GamepadButton::DPadDown));
    input.SetButton("Submit", Input::kGamepadSource, anyHolds(GamepadButton::South));
    input.SetButton("Cancel", Input::kGamepadSource, anyHolds(GamepadButton::East));
}

}  // namespace engine
