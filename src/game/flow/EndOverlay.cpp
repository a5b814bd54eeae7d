// SPDX-License-Identifier: MIT
#include "game/flow/EndOverlay.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameMaster.h"

namespace game {

// Polls the level controller each frame and, on the first frame that finds the level won,
// schedules one delayed Show; due_ is never cleared here, so every later frame returns at once.
void EndOverlay::Update() {
    if (due_) return;
    const engine::Ref<GameMaster>& gm = GameMaster::instance();
    if (!gm || gm->state != GameStates::WIN) return;
    due_ = true;
    Invoke("Show", delay);
}

void EndOverlay::Show() { panel->SetActive(true); }

void EndOverlay::Register(engine::Registry& registry) {
    registry.Add<EndOverlay>("EndOverlay")
        .Field("panel", &EndOverlay::panel, engine::Required)
        .Field("delay", &EndOverlay::delay)
        .Operation("Show", &EndOverlay::Show);
}

}  // namespace game
