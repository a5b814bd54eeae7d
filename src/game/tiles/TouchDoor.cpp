// SPDX-License-Identifier: MIT
#include "game/tiles/TouchDoor.h"

#include "engine/content/Registry.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameSettings.h"
#include "game/tiles/Door.h"
#include "game/tiles/DoorButton.h"

namespace game {

// Drives the doors listed on the DoorButton beside it directly, without calling its Switch. A
// press flips the latch or opens for the hold, and the release closes only when nothing is
// latched.
void TouchDoor::SetDoors(bool open) {
    for (auto& door : GetComponent<DoorButton>()->doors) {
        if (open) door->OpenDoor();
        else door->CloseDoor();
    }
}

void TouchDoor::OnPointerDown(const engine::PointerEvent&) {
    if (GameSettings::HoldToToggle()) {
        latched = !latched;
        SetDoors(latched);
        return;
    }
    // Drops a latch left from before the setting was turned off; otherwise the release would not
    // close the doors.
    latched = false;
    SetDoors(true);
}

void TouchDoor::OnPointerUp(const engine::PointerEvent&) {
    if (latched) return;  // stays open until the next tap
    SetDoors(false);
}

void TouchDoor::Register(engine::Registry& registry) {
    registry.Add<TouchDoor>("TouchDoor").RequiresComponent<DoorButton>();
}

}  // namespace game
