// SPDX-License-Identifier: MIT
#include "game/tiles/TapDestroyTile.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/audio/AudioMaster.h"

namespace game {

// Plays the click if there is an audio master, then has the tile destroyed either way. Destroy,
// unlike DestroyImmediate, lets this handler finish before the object goes.
void TapDestroyTile::OnPointerDown(const engine::PointerEvent& /*e*/) {
    if (auto audio = AudioMaster::instance()) audio->PlayClick();
    GetEngine().Destroy(Object());
}

void TapDestroyTile::Register(engine::Registry& registry) {
    registry.Add<TapDestroyTile>("TapDestroyTile").RequiresComponent<engine::BoxCollider2D>();
}

}  // namespace game
