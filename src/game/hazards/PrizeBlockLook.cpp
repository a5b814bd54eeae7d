// SPDX-License-Identifier: MIT
#include "game/hazards/PrizeBlockLook.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/PrizeBlockTrigger.h"

namespace game {

// Polls the trigger beside it until prizeSpawned is true, then swaps the parent's sprite once and
// disables itself. The trigger is looked up in the first Update and kept; both lookups rely on the
// components that Register requires here and on the parent.
void PrizeBlockLook::Update() {
    if (!trigger) trigger = GetComponent<PrizeBlockTrigger>();
    if (!trigger->prizeSpawned) return;
    Object().Parent()->GetComponent<engine::SpriteRenderer>()->sprite = usedSprite;
    enabled = false;  // spent for good: nothing left to watch
}

void PrizeBlockLook::Register(engine::Registry& registry) {
    registry.Add<PrizeBlockLook>("PrizeBlockLook")
        .RequiresComponent<PrizeBlockTrigger>()
        .RequiresComponentOnParent<engine::SpriteRenderer>()
        .Field("usedSprite", &PrizeBlockLook::usedSprite, engine::Required);
}

}  // namespace game
