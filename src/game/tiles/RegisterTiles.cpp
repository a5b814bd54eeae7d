// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tiles/FarHideTile.h"
#include "game/tiles/FloorTile.h"
#include "game/tiles/RegisterTiles.h"
#include "game/tiles/Spike.h"
#include "game/tiles/TapActivateTile.h"
#include "game/tiles/TapDestroyTile.h"

namespace game {

void RegisterTiles(engine::Registry& registry) {
    registry.Add<Spike>("Spike");

    registry.Add<FloorTile>("FloorTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("sprites", &FloorTile::sprites, engine::EveryElementSet);
    registry.Add<FarHideTile>("FarHideTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("radius", &FarHideTile::radius);

    registry.Add<TapActivateTile>("TapActivateTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .RequiresComponent<engine::BoxCollider2D>();
    registry.Add<TapDestroyTile>("TapDestroyTile").RequiresComponent<engine::BoxCollider2D>();
}

}  // namespace game
