// SPDX-License-Identifier: MIT
#include "game/flow/ControlsWindow.h"

#include "engine/content/Registry.h"

#include "engine/core/Engine.h"
#include "engine/ui/KeyboardMapper.h"
#include "engine/ui/Label.h"
#include "game/flow/GameSettings.h"
#include "game/flow/KeyFocus.h"
#include "game/localization/TranslateMaster.h"

namespace game {

using Device = engine::InputBindings::Device;

// The method shares its name with the alias, but a name before :: is looked up among types and
// namespaces only, so Device::Pad still means the enum.
Device BindingButton::Device() const { return pad ? Device::Pad : Device::Keyboard; }

void BindingButton::OnClick() {
    // The button holds no reference to its window: it asks the nearest ControlsWindow above it,
    // and without one a click does nothing.
    for (engine::SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (auto window = o->GetComponent<ControlsWindow>()) {
            window->StartWaiting(action, Device());
            return;
        }
}

void ControlsWindow::Awake() {
    ShowBindings();
    TranslateMaster::OnLanguageChanged(*this, [this] { ShowBindings(); });
}

namespace {
// Each key's name through the table ("Space" has a word of its own in Russian).
std::string Translated(const std::string& description) {
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t at = description.find(" / ", from);
        // For "A / Left" the first round takes "A" and moves on to index 4; the second finds no
        // separator and takes the rest, as substr cuts an oversized count at the end.
        out += TranslateMaster::Translate(description.substr(from, at - from));
        if (at == std::string::npos) return out;
        out += " / ";
        from = at + 3;
    }
}

// Depth first, the starting object included. The raw pointers are used only within the
// ShowBindings call that collects them.
void CollectButtons(engine::SceneObject& o, std::vector<BindingButton*>& out) {
    if (auto b = o.GetComponent<BindingButton>()) out.push_back(b.Get());
    for (auto& child : o.Children()) CollectButtons(*child, out);
}
}  // namespace

void ControlsWindow::ShowBindings() {
    const engine::InputBindings& bindings = GetEngine().GetInput().Bindings();
    std::vector<BindingButton*> buttons;
    CollectButtons(Object(), buttons);
    for (BindingButton* b : buttons) {
        if (!b->label) continue;
        // The device is compared too, because an action can have one button for its keys and
        // another for its pad buttons; only the clicked one shows the ellipsis.
        const bool thisOne = waiting && b->action == waitingFor && b->Device() == device;
        b->label->text = thisOne ? "\u2026" : Translated(bindings.Describe(b->action, b->Device()));
    }
}

void ControlsWindow::Say(const std::string& format, const std::string& action) {
    if (!messageLabel) return;
    std::string text = TranslateMaster::Translate(format);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, TranslateMaster::Translate(action));
    messageLabel->text = text;
}

// A click on another button during a wait moves the wait to that action, and ShowBindings gives
// the first button its keys back.
void ControlsWindow::StartWaiting(const std::string& action, Device d) {
    waiting = true;
    waitingFor = action;
    device = d;
    // The press that clicked the button is in this frame: the wait starts at the next.
    waitFrom = GetEngine().GetTime().frameCount + 1;
    // Held until StopWaiting or OnDestroy releases it; each way out of a wait must do so, or the
    // window's keys would stay dead.
    if (keyFocus) keyFocus->HoldKeys(true);
    Say(d == Device::Pad ? waitPadText : waitKeyText, action);
    ShowBindings();
}

void ControlsWindow::StopWaiting() {
    // Cleared before ShowBindings, which would otherwise draw the ellipsis again.
    waiting = false;
    // The key that ended the wait must not reach the focus in this frame either.
    if (keyFocus) keyFocus->HoldKeys(false);
    ShowBindings();
}

void ControlsWindow::Update() {
    if (!waiting) return;
    engine::Engine& engine = GetEngine();
    // A click in frame 100 sets waitFrom to 101, so presses of frame 100 are not looked at.
    if (engine.GetTime().frameCount < waitFrom) return;
    for (const engine::Input::RawPress& press : engine.GetInput().RawPresses()) {
        // Tested before the device filter, so Escape on the keyboard also gives up a wait for a
        // pad button. It never reaches Bind from here.
        if (press.device == Device::Keyboard && press.code == engine::KeyboardMapper::kScancodeEscape) {
            if (messageLabel) messageLabel->text.clear();
            StopWaiting();
            return;
        }
        // A press on the other device is passed over and the wait goes on.
        if (press.device != device) continue;
        Bind(press.code);
        return;
    }
}

void ControlsWindow::Bind(int code) {
    engine::Engine& engine = GetEngine();
    const auto outcome = engine.GetInput().Bindings().Bind(waitingFor, device, code);
    using R = engine::InputBindings::BindResult;
    switch (outcome.result) {
        case R::Bound:
            if (messageLabel) messageLabel->text.clear();
            break;
        case R::Swapped: Say(swappedText, outcome.other); break;
        case R::Refused:
            // A refusal that names no other action is about the key itself; otherwise the named
            // action would lose its last key.
            if (outcome.other.empty()) Say(reservedText, waitingFor);
            else Say(refusedText, outcome.other);
            break;
        case R::Unknown: break;
    }
    // Only these two outcomes changed the bindings, so only they are stored.
    if (outcome.result == R::Bound || outcome.result == R::Swapped) GameSettings::StoreBindings(engine);
    // The wait ends whatever the outcome, so after a refusal the player clicks again. The redraw
    // also updates the other row of a swap.
    StopWaiting();
}

void ControlsWindow::ResetToDefaults() {
    // Ends the wait first, so that the key focus is released and no button keeps its ellipsis.
    if (waiting) StopWaiting();
    GameSettings::ResetBindings(GetEngine());
    Say(resetText, "");
    ShowBindings();
}

void ControlsWindow::Close() { GetEngine().Destroy(Object()); }

void ControlsWindow::OnDestroy() {
    // Closing the window in the middle of a wait does not pass through StopWaiting, so the focus
    // is released here, without redrawing labels that are going away.
    if (waiting && keyFocus) keyFocus->HoldKeys(false);
}

void BindingButton::Register(engine::Registry& registry) {
    registry.Add<BindingButton>("BindingButton")
        .Field("action", &BindingButton::action, engine::Required)
        .Field("pad", &BindingButton::pad)
        .Field("label", &BindingButton::label, engine::Required)
        .Operation("OnClick", &BindingButton::OnClick);
}

void ControlsWindow::Register(engine::Registry& registry) {
    // keyFocus is not required, hence the check before each use: a window without one can still
    // bind.
    registry.Add<ControlsWindow>("ControlsWindow")
        .Field("messageLabel", &ControlsWindow::messageLabel, engine::Required)
        .Field("keyFocus", &ControlsWindow::keyFocus)
        .Field("waitKeyText", &ControlsWindow::waitKeyText)
        .Field("waitPadText", &ControlsWindow::waitPadText)
        .Field("swappedText", &ControlsWindow::swappedText)
        .Field("refusedText", &ControlsWindow::refusedText)
        .Field("reservedText", &ControlsWindow::reservedText)
        .Field("resetText", &ControlsWindow::resetText)
        .Operation("ResetToDefaults", &ControlsWindow::ResetToDefaults)
        .Operation("Close", &ControlsWindow::Close);
}

}  // namespace game
