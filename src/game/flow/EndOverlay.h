// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// The end of the game, in the last level's scene. Winning the last level loads nothing: the
// scene stays with the dead body, and once the level is won this shows `panel` `delay`
// seconds later (the moment the level controller writes "Gameover"), over the level, with
// the way back to the menu on it. It changes nothing else: the progress is the level
// controller's, and only the player's tap on the panel's button leaves.
class EndOverlay : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> panel;  // kept inactive in the content until shown
    float delay = 2;                         // seconds after the win

    // Activates the panel. A delayed call, due `delay` after the first frame that sees the win.
    void Show();

    void Update() override;

private:
    bool due_ = false;  // Show is scheduled (or has run)
};

}  // namespace game
