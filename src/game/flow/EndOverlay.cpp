// SPDX-License-Identifier: MIT
#include "game/flow/EndOverlay.h"

#include "engine/core/SceneObject.h"
#include "game/flow/GameMaster.h"

namespace game {

void EndOverlay::Update() {
    if (due_) return;
    const engine::Ref<GameMaster>& gm = GameMaster::instance();
    if (!gm || gm->state != GameStates::WIN) return;
    due_ = true;
    Invoke("Show", delay);
}

void EndOverlay::Show() { panel->SetActive(true); }

}  // namespace game
