// SPDX-License-Identifier: MIT
#include "game/tiles/MovingTile.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

engine::Ref<engine::Body2D>& MovingTile::Body() {
    // Taken before the first frame; a trigger event that comes earlier (a block made
    // during a physics step) takes it then.
    if (!rb) rb = GetComponent<engine::Body2D>();
    return rb;
}

void MovingTile::Start() { Body(); }

void MovingTile::FixedUpdate() { lastVel = Body()->Velocity(); }

void MovingTile::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    // Every trigger collider of the block reports here, its children's included: the
    // bottom and side triggers hear a contact first, then the block.
    engine::SceneObject& crate = other.Object();
    if (!crate.CompareTag("Crate")) return;
    Body()->mass = kTouchingMass;
    crate.GetComponent<engine::Body2D>()->mass = kTouchingMass;
}

void MovingTile::Register(engine::Registry& registry) {
    registry.Add<MovingTile>("MovingTile").RequiresComponent<engine::Body2D>();
}

}  // namespace game
