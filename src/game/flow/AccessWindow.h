// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameSettings.h"

namespace engine {
class Label;
class Registry;
}  // namespace engine

namespace game {

// The accessibility settings, a window opened from the settings: reduced motion, captions,
// the game speed (100, 75 or 50 %), hold to toggle for the on-screen holds, and the size of
// the touch controls; and the way to the controls (ControlsWindow). Each change is stored
// as it is made and holds at once: the game speed from the next frame, the touch controls'
// size on their next frame, the rest where they are next read.
class AccessWindow : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    // The value shown on each row's button; a window may leave a row out.
    engine::Ref<engine::Label> reducedMotionLabel;
    engine::Ref<engine::Label> captionsLabel;
    engine::Ref<engine::Label> gameSpeedLabel;
    engine::Ref<engine::Label> holdToToggleLabel;
    engine::Ref<engine::Label> touchSizeLabel;
    std::string onText = "On";
    std::string offText = "Off";
    std::string normalText = "Normal";
    std::string largeText = "Large";
    std::string speedFormat = "{0} %";

    const GameSettings& Current() const { return settings; }

    void ToggleReducedMotion();
    void ToggleCaptions();
    void NextGameSpeed();
    void ToggleHoldToToggle();
    void ToggleTouchSize();
    void Close();

    void Awake() override;

private:
    void Changed();
    void Show();

    GameSettings settings;
};

}  // namespace game
