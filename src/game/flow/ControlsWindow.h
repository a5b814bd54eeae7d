// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InputBindings.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
class Registry;
}  // namespace engine

namespace game {

class KeyFocus;

// One button of the controls window: the keys (or pad buttons) of one action, shown on
// its label; a click asks the window for the next key or pad button to bind.
class BindingButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    std::string action;  // "Left", "Right", "Jump", "Restart" or "Pause"
    bool pad = false;    // the action's pad buttons rather than its keys
    engine::Ref<engine::Label> label;

    engine::InputBindings::Device Device() const;
    void OnClick();
};

// The game's controls, rebound from the settings: a click on an action's keys (or pad
// buttons) waits for the next key (or pad button) pressed and binds it to the action alone.
// A key another action holds is swapped, and the message names that action; Escape gives up
// the wait. "Reset to defaults" brings back every default key and button. Every change is
// stored at once.
//
// While it waits the window's key focus is held, so the key pressed binds and does nothing
// else (Enter does not click the focused button again).
class ControlsWindow : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::Label> messageLabel;
    engine::Ref<KeyFocus> keyFocus;
    // {0}: the action's name, as its row shows it (translated).
    std::string waitKeyText = "Press a key for {0}";
    std::string waitPadText = "Press a pad button for {0}";
    std::string swappedText = "Swapped with {0}";
    std::string refusedText = "{0} would have no key left";
    std::string reservedText = "That key stays as it is";
    std::string resetText = "Default controls back";

    // Waits for a key (or pad button) for `action`, from the next frame.
    void StartWaiting(const std::string& action, engine::InputBindings::Device device);
    bool Waiting() const { return waiting; }
    void ResetToDefaults();
    void Close();
    // The labels of every binding button, from the input's bindings.
    void ShowBindings();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(int code);
    void StopWaiting();
    void Say(const std::string& format, const std::string& action);

    bool waiting = false;
    std::string waitingFor;
    engine::InputBindings::Device device = engine::InputBindings::Device::Keyboard;
    std::uint64_t waitFrom = 0;
};

}  // namespace game
