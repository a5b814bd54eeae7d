// SPDX-License-Identifier: MIT
#include "game/tiles/RegisterTiles.h"

#include "game/tiles/BottomTrigger.h"
#include "game/tiles/ButtonTile.h"
#include "game/tiles/Door.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/FarHideTile.h"
#include "game/tiles/FloorTile.h"
#include "game/tiles/HiddenTile.h"
#include "game/tiles/HideTilesButton.h"
#include "game/tiles/MenuDoor.h"
#include "game/tiles/MovingTile.h"
#include "game/tiles/PairMark.h"
#include "game/tiles/SideTrigger.h"
#include "game/tiles/Spike.h"
#include "game/tiles/TapActivateTile.h"
#include "game/tiles/TapDestroyTile.h"
#include "game/tiles/TouchDoor.h"

namespace game {

void RegisterTiles(engine::Registry& registry) {
    Spike::Register(registry);

    // Pressure buttons, doors, hidden tiles and the touch door. An empty list of doors or
    // tiles is allowed (a button placed before what it moves); a gap in one is not.
    ButtonTile::Register(registry);
    DoorButton::Register(registry);
    HideTilesButton::Register(registry);
    Door::Register(registry);
    PairMark::Register(registry);
    HiddenTile::Register(registry);
    TouchDoor::Register(registry);

    // The menu's secret door: the door, its button on the floor and the button's UI twin.
    MenuDoor::Register(registry);
    MenuDoorButton::Register(registry);
    UIMenuDoorButton::Register(registry);

    // Floor, faded and tap tiles.
    FloorTile::Register(registry);
    FarHideTile::Register(registry);
    TapActivateTile::Register(registry);
    TapDestroyTile::Register(registry);

    // Falling blocks: the block, and its children under it and beside it.
    MovingTile::Register(registry);
    BottomTrigger::Register(registry);
    SideTrigger::Register(registry);
}

}  // namespace game
