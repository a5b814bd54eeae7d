// SPDX-License-Identifier: MIT
#include "game/tiles/FloorTile.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void FloorTile::Awake() {
    sprRend = GetComponent<engine::SpriteRenderer>();
    // Nothing to choose from: the tile keeps the look its template gave it (and takes
    // no number from the level's random sequence).
    if (sprites.empty()) return;
    const int index = GetEngine().GetRandom().Range(0, static_cast<int>(sprites.size()));
    sprRend->sprite = sprites[static_cast<size_t>(index)];
}

void FloorTile::Register(engine::Registry& registry) {
    registry.Add<FloorTile>("FloorTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("sprites", &FloorTile::sprites, engine::EveryElementSet);
}

}  // namespace game
