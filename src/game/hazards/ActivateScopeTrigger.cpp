// SPDX-License-Identifier: MIT
#include "game/hazards/ActivateScopeTrigger.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/hazards/RifleScope.h"

namespace game {

void ActivateScopeTrigger::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (!other.Object().CompareTag("Player")) return;  // a crate leaves it in place
    RifleScope::Activate();
    GetEngine().Destroy(Object());  // it works once
}

void ActivateScopeTrigger::Register(engine::Registry& registry) {
    registry.Add<ActivateScopeTrigger>("ActivateScopeTrigger").RequiresComponent<engine::BoxCollider2D>();
}

}  // namespace game
