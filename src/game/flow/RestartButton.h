// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Plays the current level again from its start. Bound to a UI button's tap in content.
class RestartButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    // R on the keyboard and the pad's Back (the virtual button "Restart") click this
    // button as a tap would: one button per level's screen should say so.
    bool shortcut = false;

    // Reports "Restart" and reloads the active scene (the plain load: progress and the
    // current level stay as they are).
    void OnClick();

    void Update() override;
};

}  // namespace game
