// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/Registry.h"
#include "game/tiles/FarHideTile.h"
#include "game/tiles/FloorTile.h"
#include "game/tiles/RegisterTiles.h"
#include "game/tiles/Spike.h"
#include "game/tiles/TapActivateTile.h"
#include "game/tiles/TapDestroyTile.h"

namespace game {

void RegisterTiles(engine::Registry& registry) {
    registry.Add<Spike>("Spike");

    registry.Add<FloorTile>("FloorTile").Field("sprites", &FloorTile::sprites);
    registry.Add<FarHideTile>("FarHideTile").Field("radius", &FarHideTile::radius);

    registry.Add<TapActivateTile>("TapActivateTile");
    registry.Add<TapDestroyTile>("TapDestroyTile");
}

}  // namespace game
