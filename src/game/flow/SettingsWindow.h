// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GameSettings.h"

namespace engine {
class Label;
class Registry;
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

// A volume bar the player drags: a press or a drag anywhere on its object sets the value
// from the pointer's place across it (the left edge 0, the right edge 1); the focus moves
// it in steps. Shown through the engine Slider on the same object.
class SettingSlider : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // Called with the new value (0..1) at every change, and once when a drag ends.
    engine::Event<float> changed;
    engine::Event<> released;

    float Value() const;
    void SetValue(float v);  // shown only: no event
    // Moves the value by `delta` (clamped) as a drag would, then ends it.
    void Step(float delta);

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    void SetFromPointer(const engine::PointerEvent& e);
    engine::Slider* Bar() const;
    mutable engine::Ref<engine::Slider> slider;
};

// The settings window (from the pause window and from the menu): music and effects volume,
// heard at once, full screen on or off, and smooth motion (60 frames a second instead of
// 30), paced from the next frame, and the on-screen timer. Every change is stored in the preferences as
// it is made (a drag when it ends), so closing the game any way keeps it.
class SettingsWindow : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<SettingSlider> musicSlider;
    engine::Ref<SettingSlider> effectsSlider;
    engine::Ref<engine::Label> fullScreenLabel;  // shows onText or offText
    engine::Ref<engine::Label> smoothMotionLabel;  // likewise
    engine::Ref<engine::Label> timerLabel;         // likewise
    std::string onText = "On";
    std::string offText = "Off";

    const GameSettings& Current() const { return settings; }

    void ToggleFullScreen();
    void ToggleSmoothMotion();
    // The on-screen timer, shown or hidden at once in a level behind the window.
    void ToggleTimer();
    // Stores and removes the window.
    void Close();

    void Awake() override;

private:
    void OnMusic(float v);
    void OnEffects(float v);
    void Store();
    void ShowToggles();

    GameSettings settings;
};

}  // namespace game
