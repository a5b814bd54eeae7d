// SPDX-License-Identifier: MIT
#include "game/tiles/BottomTrigger.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/PlayerControls.h"
#include "game/tiles/MovingTile.h"

namespace game {

bool BottomTrigger::IsParent(const engine::SceneObject& o) const { return &o == Object().Parent(); }

engine::Ref<engine::Body2D>& BottomTrigger::rb() {
    if (!parentBody) parentBody = Object().Parent()->GetComponent<engine::Body2D>();
    return parentBody;
}

engine::Ref<MovingTile>& BottomTrigger::tile() {
    if (!parentTile) parentTile = Object().Parent()->GetComponent<MovingTile>();
    return parentTile;
}

void BottomTrigger::Hold() {
    // Held where it is: the height and the turning are frozen, sideways stays free.
    engine::Body2D& body = *rb();
    body.freezePositionX = false;
    body.freezePositionY = true;
    body.freezeRotation = true;
}

void BottomTrigger::Release() {
    engine::Body2D& body = *rb();
    body.freezePositionX = false;
    body.freezePositionY = false;
    body.freezeRotation = true;
}

void BottomTrigger::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    const engine::SceneObject& o = other.Object();
    if (o.CompareTag("Player")) {
        Hold();
        // Only a block that was coming down crushes; one that was resting, rising or
        // already held just stays up while the character is under it.
        if (tile()->isFalling()) inTrigger = true;
    } else if (o.CompareTag("Crate") && !IsParent(o)) {
        Hold();
    }
}

void BottomTrigger::OnTriggerExit2D(engine::BoxCollider2D& other) {
    const engine::SceneObject& o = other.Object();
    const bool player = o.CompareTag("Player");
    // Whoever leaves lets the block go, even with another one still under it.
    if (player || (o.CompareTag("Crate") && !IsParent(o))) Release();
    if (player) inTrigger = false;
}

void BottomTrigger::FixedUpdate() {
    if (!inTrigger) {
        triggerCounter = 0;
        return;
    }
    ++triggerCounter;
    // Asked again every step; Kill acts once, and a removed character no longer counts.
    if (triggerCounter >= kCrushSteps)
        if (auto& player = PlayerControls::player()) player->Kill();
}

void BottomTrigger::Register(engine::Registry& registry) {
    registry.Add<BottomTrigger>("BottomTrigger")
        .RequiresComponentOnParent<engine::Body2D>()
        .RequiresComponentOnParent<MovingTile>();
}

}  // namespace game
