// SPDX-License-Identifier: MIT
#include "game/tiles/TapDestroyTile.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioMaster.h"

namespace game {

void TapDestroyTile::OnPointerDown(const engine::PointerEvent& /*e*/) {
    if (auto audio = AudioMaster::instance()) audio->PlayClick();
    GetEngine().Destroy(Object());
}

}  // namespace game
