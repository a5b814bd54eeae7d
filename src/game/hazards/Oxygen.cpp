// SPDX-License-Identifier: MIT
#include "game/hazards/Oxygen.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/hazards/Water.h"

namespace game {

// Passes a random amount of air to Water whenever the character enters, telling it from other
// colliders by its tag.
void Oxygen::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (!other.Object().CompareTag("Player")) return;
    // Drawn anew at each entry, so repeat visits can differ.
    Water::AddAir(GetEngine().GetRandom().Range(kMinAir, kMaxAir));
}

void Oxygen::Register(engine::Registry& registry) {
    registry.Add<Oxygen>("Oxygen").RequiresComponent<engine::BoxCollider2D>();
}

}  // namespace game
