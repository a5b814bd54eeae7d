// SPDX-License-Identifier: MIT
#include "game/tiles/DoorButton.h"

#include "engine/content/Registry.h"
#include "game/tiles/Door.h"

namespace game {

void DoorButton::Switch(bool switchOn) {
    ButtonTile::Switch(switchOn);
    // A door already in the asked state ignores the call, so repeats cost nothing.
    for (auto& door : doors) {
        if (switchOn)
            door->OpenDoor();
        else
            door->CloseDoor();
    }
}

void DoorButton::Register(engine::Registry& registry) {
    ButtonTile::AddButton<DoorButton>(registry, "DoorButton")
        .Field("doors", &DoorButton::doors, engine::EveryElementSet);
}

}  // namespace game
