// SPDX-License-Identifier: MIT
#include "game/tiles/FarHideTile.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/PlayerControls.h"

namespace game {

namespace {
// Below this alpha the tile is not drawn at all: a sharp edge of darkness rather than an
// endless faint haze.
constexpr float kCutOff = 0.2f;
}  // namespace

void FarHideTile::Update() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    if (!player) return;
    if (!sprRend) sprRend = GetComponent<engine::SpriteRenderer>();
    engine::Color color = sprRend->color;

    const engine::Vec3 d = transform().Position() - player->transform().Position();
    float alpha = radius / std::hypot(d.x, d.y, d.z);  // +inf when standing on the tile
    if (alpha < kCutOff) alpha = 0;
    color.a = alpha;
    sprRend->color = color;
}

void FarHideTile::Register(engine::Registry& registry) {
    registry.Add<FarHideTile>("FarHideTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("radius", &FarHideTile::radius);
}

}  // namespace game
