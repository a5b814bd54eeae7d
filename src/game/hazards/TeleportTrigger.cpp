// SPDX-License-Identifier: MIT
#include "game/hazards/TeleportTrigger.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

// Handles an entry in a fixed order: the tag test, the random draw, then either the mirror or the
// jump to an exit. Register requires every element of exits to be set, so the drawn one is used
// directly.
void TeleportTrigger::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    engine::SceneObject& player = other.Object();
    if (!player.CompareTag("Player")) return;  // crates pass through
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(exits.size()));
    if (reflective) {
        const engine::Vec3 at = player.transform.Position();
        player.transform.SetPosition({-at.x, at.y, 0});
        const float x = player.transform.Position().x;
        // The sign is taken after the mirroring: a character entering at x = 9 now stands at -9,
        // so the push is +10, towards the middle.
        if (auto body = player.GetComponent<engine::Body2D>()) body->AddImpulse({x > 0 ? -kPush : kPush, 0});
        return;
    }
    if (exits.empty()) return;
    player.transform.SetPosition(exits[static_cast<size_t>(index)]->transform().Position());
}

void TeleportTrigger::Register(engine::Registry& registry) {
    registry.Add<TeleportTrigger>("TeleportTrigger")
        .RequiresComponent<engine::BoxCollider2D>()
        .Field("exits", &TeleportTrigger::exits, engine::EveryElementSet)
        .Field("reflective", &TeleportTrigger::reflective);
}

}  // namespace game
