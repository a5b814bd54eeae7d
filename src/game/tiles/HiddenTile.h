// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class Registry;
class SpriteRenderer;
}  // namespace engine

namespace game {

// A tile that a HideTilesButton switches on (shown and solid) or off (invisible and
// passable); an inverse tile does the opposite of what it is told. Until the first Switch
// it stays as the level content placed it, tinted with its button's colour.
class HiddenTile : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Color buttonColor;  // the colour of the button that controls it
    bool inverse = false;

    bool isOn = false;  // the state last applied, after `inverse`

    // A button applies its starting state while it is being created, which may come before
    // this tile's own creation step: the collider and the renderer are looked up on first use.
    void Switch(bool switchOn);

    void Awake() override;

private:
    engine::Ref<engine::BoxCollider2D>& Col();
    engine::Ref<engine::SpriteRenderer>& SprRend();

    engine::Ref<engine::BoxCollider2D> col;
    engine::Ref<engine::SpriteRenderer> sprRend;
};

}  // namespace game
