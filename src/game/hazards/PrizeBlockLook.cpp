// SPDX-License-Identifier: MIT
#include "game/hazards/PrizeBlockLook.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/MarioTrigger.h"

namespace game {

void PrizeBlockLook::Update() {
    if (!trigger) trigger = GetComponent<MarioTrigger>();
    if (!trigger->prizeSpawned) return;
    Object().Parent()->GetComponent<engine::SpriteRenderer>()->sprite = usedSprite;
    enabled = false;  // spent for good: nothing left to watch
}

}  // namespace game
