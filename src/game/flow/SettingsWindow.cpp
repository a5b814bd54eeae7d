// SPDX-License-Identifier: MIT
#include "game/flow/SettingsWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "game/audio/AudioMaster.h"
#include "game/localization/TranslateMaster.h"

namespace game {

// Connects the settings window's sliders and toggles to the stored game settings. A slider turns
// pointer positions or steps into a value, raising `changed` as it moves and `released` when it is
// let go; the window applies the sound on the first and writes the preferences on the second.
// Toggles store and redraw their labels at once. The window edits its own copy of the settings,
// read in Awake, and Store merges that copy's fields into what is stored by then.
void SettingSlider::Awake() { Bar(); }

// Found when first asked for: the window sets its sliders in its own Awake, which runs
// before its children's.
engine::Slider* SettingSlider::Bar() const {
    if (!slider) slider = GetComponent<engine::Slider>();
    return slider.Get();
}

float SettingSlider::Value() const { return Bar() ? Bar()->Value() : 0; }

void SettingSlider::SetValue(float v) {
    if (engine::Slider* bar = Bar()) bar->SetValue(v);
}

// One step counts as a whole gesture, moved and let go, so it is both applied and stored.
// Listeners get the value read back from the bar, not the sum worked out here.
void SettingSlider::Step(float delta) {
    SetValue(Value() + delta);
    changed.Invoke(Value());
    released.Invoke();
}

void SettingSlider::SetFromPointer(const engine::PointerEvent& e) {
    engine::Engine& engine = GetEngine();
    // Stands in when the engine has no graphics device, so the layout still has a size to work
    // with.
    engine::Vec2 screen{1280, 720};
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>()) screen = device->ScreenSize();
    const engine::ScreenRect r = engine::LayoutRect(Object(), screen);
    // A bar without width would mean a division by zero below.
    if (r.w <= 0) return;
    // The share of the bar's width to the left of the pointer: for a bar at x 200, 400 wide, a
    // press at 300 gives 0.25. A drag past either end gives less than 0 or more than 1, handed on
    // as it is.
    SetValue((e.screenPosition.x - r.x) / r.w);
    changed.Invoke(Value());
}

void SettingSlider::OnPointerDown(const engine::PointerEvent& e) { SetFromPointer(e); }
void SettingSlider::OnDrag(const engine::PointerEvent& e) { SetFromPointer(e); }
// The position is not read again: the last press or drag has already set the value.
void SettingSlider::OnPointerUp(const engine::PointerEvent&) { released.Invoke(); }

void SettingsWindow::Awake() {
    engine::Engine& engine = GetEngine();
    settings = GameSettings::Read(engine.GetPrefs());
    // The window's real state: F11 may have changed it since it was stored.
    if (auto* device = engine.FindSystem<engine::GraphicsDevice>()) {
        settings.fullScreen = device->FullScreen();
        // F11 while the window is open: shown at once, and not stored back by the next change.
        device->fullScreenChanged.Subscribe(*this, [this](bool on) {
            settings.fullScreen = on;
            ShowToggles();
        });
    }
    if (musicSlider) {
        // SettingSlider's SetValue does not raise `changed` itself, so showing the stored volume
        // is not taken for a change by the player.
        musicSlider->SetValue(float(settings.musicVolume) / GameSettings::kMaxVolume);
        musicSlider->changed.Subscribe(*this, &SettingsWindow::OnMusic);
        musicSlider->released.Subscribe(*this, [this] { Store(); });
    }
    if (effectsSlider) {
        effectsSlider->SetValue(float(settings.effectsVolume) / GameSettings::kMaxVolume);
        effectsSlider->changed.Subscribe(*this, &SettingsWindow::OnEffects);
        // The click at the new volume, once the bar is let go.
        effectsSlider->released.Subscribe(*this, [this] {
            Store();
            if (auto audio = AudioMaster::instance()) audio->PlayClick();
        });
    }
    ShowToggles();
}

namespace {
// Rounds to the nearest step instead of cutting off, and clamps first: 1.2 gives the maximum
// volume and -0.1 gives 0.
int Percent(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * GameSettings::kMaxVolume)); }
}  // namespace

// Runs for each movement of the bar, so the volume is heard during the drag; the preferences wait
// for `released`.
void SettingsWindow::OnMusic(float v) {
    settings.musicVolume = Percent(v);
    settings.ApplyAudio(GetEngine());
}

void SettingsWindow::OnEffects(float v) {
    settings.effectsVolume = Percent(v);
    settings.ApplyAudio(GetEngine());
}

// The copy is flipped first, because the steps after it work from `settings`.
void SettingsWindow::ToggleFullScreen() {
    settings.fullScreen = !settings.fullScreen;
    settings.ApplyFullScreen(GetEngine());
    Store();
    ShowToggles();
}

void SettingsWindow::ToggleSmoothMotion() {
    settings.smoothMotion = !settings.smoothMotion;
    settings.ApplyFrameRate(GetEngine());
    Store();
    ShowToggles();
}

// Only stored and shown: unlike the other two toggles, there is nothing to apply to the engine
// here.
void SettingsWindow::ToggleTimer() {
    settings.showTimer = !settings.showTimer;
    Store();
    ShowToggles();
}

void SettingsWindow::ShowToggles() {
    const auto show = [this](const engine::Ref<engine::Label>& label, bool on) {
        if (label) label->text = TranslateMaster::Translate(on ? onText : offText);
    };
    show(fullScreenLabel, settings.fullScreen);
    show(smoothMotionLabel, settings.smoothMotion);
    show(timerLabel, settings.showTimer);
}

// Only this window's own settings: the accessibility window, opened over it, keeps its own.
void SettingsWindow::Store() {
    engine::Prefs& prefs = GetEngine().GetPrefs();
    // Read afresh, since `settings` dates from Awake: written back whole, it would undo what
    // another window has stored in the meantime.
    GameSettings stored = GameSettings::Read(prefs);
    stored.musicVolume = settings.musicVolume;
    stored.effectsVolume = settings.effectsVolume;
    stored.fullScreen = settings.fullScreen;
    stored.smoothMotion = settings.smoothMotion;
    stored.showTimer = settings.showTimer;
    stored.Store(prefs);
}

void SettingsWindow::Close() {
    // Catches what has not been written yet, such as a full-screen change made with F11 while the
    // window was open.
    Store();
    GetEngine().Destroy(Object());
}

void SettingSlider::Register(engine::Registry& registry) {
    registry.Add<SettingSlider>("SettingSlider").RequiresComponent<engine::Slider>();
}

void SettingsWindow::Register(engine::Registry& registry) {
    registry.Add<SettingsWindow>("SettingsWindow")
        .Field("musicSlider", &SettingsWindow::musicSlider, engine::Required)
        .Field("effectsSlider", &SettingsWindow::effectsSlider, engine::Required)
        .Field("fullScreenLabel", &SettingsWindow::fullScreenLabel, engine::Required)
        .Field("smoothMotionLabel", &SettingsWindow::smoothMotionLabel, engine::Required)
        .Field("timerLabel", &SettingsWindow::timerLabel, engine::Required)
        .Field("onText", &SettingsWindow::onText)
        .Field("offText", &SettingsWindow::offText)
        .Operation("ToggleFullScreen", &SettingsWindow::ToggleFullScreen)
        .Operation("ToggleSmoothMotion", &SettingsWindow::ToggleSmoothMotion)
        .Operation("ToggleTimer", &SettingsWindow::ToggleTimer)
        .Operation("Close", &SettingsWindow::Close);
}

}  // namespace game
