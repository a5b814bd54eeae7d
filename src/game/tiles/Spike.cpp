// SPDX-License-Identifier: MIT
#include "game/tiles/Spike.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/PlayerControls.h"

namespace game {

void Spike::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    engine::SceneObject& touching = other.Object();
    if (!touching.CompareTag("Player")) return;  // crates and the rest are left alone
    if (auto pc = touching.GetComponent<PlayerControls>()) pc->Kill();
}

void Spike::Register(engine::Registry& registry) { registry.Add<Spike>("Spike"); }

}  // namespace game
