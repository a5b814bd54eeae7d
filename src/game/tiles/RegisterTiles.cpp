#include "game/tiles/RegisterTiles.h"

#include "engine/content/Registry.h"
#include "game/tiles/Spike.h"

namespace game {

void RegisterTiles(engine::Registry& registry) { registry.Add<Spike>("Spike"); }

}  // namespace game
