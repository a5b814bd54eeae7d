#include "game/tiles/RegisterTiles.h"

#include "engine/content/Registry.h"
#include "game/tiles/BottomTrigger.h"
#include "game/tiles/MovingTile.h"
#include "game/tiles/SideTrigger.h"
#include "game/tiles/Spike.h"

namespace game {

void RegisterTiles(engine::Registry& registry) {
    registry.Add<Spike>("Spike");

    // Falling blocks: the block, and its children under it and beside it.
    registry.Add<MovingTile>("MovingTile");
    registry.Add<BottomTrigger>("BottomTrigger");
    registry.Add<SideTrigger>("SideTrigger");
}

}  // namespace game
