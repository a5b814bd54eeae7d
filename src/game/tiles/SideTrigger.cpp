// SPDX-License-Identifier: MIT
#include "game/tiles/SideTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

bool SideTrigger::IsForeignCrate(const engine::BoxCollider2D& other) const {
    const engine::SceneObject& o = other.Object();
    return o.CompareTag("Crate") && &o != Object().Parent();
}

void SideTrigger::SetParentMass(float mass) { Object().Parent()->GetComponent<engine::Body2D>()->mass = mass; }

void SideTrigger::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (IsForeignCrate(other)) SetParentMass(kCrateBesideMass);
}

void SideTrigger::OnTriggerExit2D(engine::BoxCollider2D& other) {
    if (IsForeignCrate(other)) SetParentMass(kAloneMass);
}

}  // namespace game
