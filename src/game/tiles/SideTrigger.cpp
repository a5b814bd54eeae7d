// SPDX-License-Identifier: MIT
#include "game/tiles/SideTrigger.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/tiles/MovingTile.h"

namespace game {

// Sets the parent block's mass as crates enter and leave this trigger. Both events pass the same
// filter, and the mass is overwritten, not added to.
bool SideTrigger::IsForeignCrate(const engine::BoxCollider2D& other) const {
    const engine::SceneObject& o = other.Object();
    // The block may be tagged "Crate" itself, so the parent object is ruled out by its address.
    return o.CompareTag("Crate") && &o != Object().Parent();
}

// Parent and body are used without a check, relying on the requirements declared in Register.
void SideTrigger::SetParentMass(float mass) { Object().Parent()->GetComponent<engine::Body2D>()->mass = mass; }

void SideTrigger::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (IsForeignCrate(other)) SetParentMass(kCrateBesideMass);
}

void SideTrigger::OnTriggerExit2D(engine::BoxCollider2D& other) {
    if (IsForeignCrate(other)) SetParentMass(kAloneMass);
}

void SideTrigger::Register(engine::Registry& registry) {
    registry.Add<SideTrigger>("SideTrigger")
        .RequiresComponentOnParent<engine::Body2D>()
        .RequiresComponentOnParent<MovingTile>();
}

}  // namespace game
