// SPDX-License-Identifier: MIT
#include "game/flow/ShowOnScreen.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/flow/CameraMover.h"
#include "game/flow/PlayerControls.h"

namespace game {

void ShowOnScreen::LateUpdate() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    if (!player || !shown) return;
    // From the character, as the camera mover places the camera in this same step.
    const bool here = CameraMover::ScreenHeightFor(player->transform().Position().y) == screenY;
    if (shown->ActiveSelf() != here) shown->SetActive(here);
}

void ShowOnScreen::Register(engine::Registry& registry) {
    registry.Add<ShowOnScreen>("ShowOnScreen")
        .Field("shown", &ShowOnScreen::shown, engine::Required)
        .Field("screenY", &ShowOnScreen::screenY);
}

}  // namespace game
