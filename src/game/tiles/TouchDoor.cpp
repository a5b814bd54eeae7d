// SPDX-License-Identifier: MIT
#include "game/tiles/TouchDoor.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "game/tiles/Door.h"
#include "game/tiles/DoorButton.h"

namespace game {

void TouchDoor::OnPointerDown(const engine::PointerEvent&) {
    for (auto& door : GetComponent<DoorButton>()->doors) door->OpenDoor();
}

void TouchDoor::OnPointerUp(const engine::PointerEvent&) {
    for (auto& door : GetComponent<DoorButton>()->doors) door->CloseDoor();
}

}  // namespace game
