// SPDX-License-Identifier: MIT
#include "game/tiles/TapActivateTile.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Hides the tile through alpha alone, leaving the renderer enabled and the tint untouched, until a
// tap makes it opaque and solid. The tap writes fixed values, so repeating it ends in the same
// state.
void TapActivateTile::Awake() { GetComponent<engine::SpriteRenderer>()->color.a = 0; }

void TapActivateTile::OnPointerDown(const engine::PointerEvent& /*e*/) {
    GetComponent<engine::SpriteRenderer>()->color.a = 1;
    GetComponent<engine::BoxCollider2D>()->isTrigger = false;
}

void TapActivateTile::Register(engine::Registry& registry) {
    registry.Add<TapActivateTile>("TapActivateTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .RequiresComponent<engine::BoxCollider2D>();
}

}  // namespace game
