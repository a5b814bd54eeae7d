// SPDX-License-Identifier: MIT
#include "game/tiles/HiddenTile.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// Turns one switch request into both solidity and visibility: Switch works out the effective state
// once and writes it to the collider and the renderer, reached through accessors that fill their
// cached reference on first use.
engine::Ref<engine::BoxCollider2D>& HiddenTile::Col() {
    if (!col) col = GetComponent<engine::BoxCollider2D>();
    return col;
}

engine::Ref<engine::SpriteRenderer>& HiddenTile::SprRend() {
    if (!sprRend) sprRend = GetComponent<engine::SpriteRenderer>();
    return sprRend;
}

void HiddenTile::Awake() { SprRend()->color = buttonColor; }

void HiddenTile::Switch(bool switchOn) {
    // Not-equal works as exclusive or: switchOn true on an inverse tile gives false, so the tile
    // goes away.
    isOn = switchOn != inverse;
    Col()->enabled = isOn;
    SprRend()->enabled = isOn;
}

void HiddenTile::Register(engine::Registry& registry) {
    registry.Add<HiddenTile>("HiddenTile")
        .RequiresComponent<engine::BoxCollider2D>()
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("buttonColor", &HiddenTile::buttonColor)
        .Field("inverse", &HiddenTile::inverse);
}

}  // namespace game
