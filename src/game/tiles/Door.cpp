// SPDX-License-Identifier: MIT
#include "game/tiles/Door.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/StepWait.h"

namespace game {

void Door::OpenDoor() {
    if (open) return;  // already open or opening: no sound, no restart
    open = true;
    if (auto audio = AudioMaster::instance()) audio->PlayPlatform();
    // One motion per door: a closing in progress stops where it is.
    StopAllRoutines();
    StartRoutine(OpenDoorCor());
}

void Door::CloseDoor() {
    if (!open) return;
    open = false;
    if (auto audio = AudioMaster::instance()) audio->PlayPlatform();
    StopAllRoutines();
    StartRoutine(CloseDoorCor());
}

void Door::HideAllStages() {
    for (auto& stage : doors) stage->SetActive(false);
}

// The first pass runs inside OpenDoor, so the closed stage shows before it returns.
engine::Routine Door::OpenDoorCor() {
    HideAllStages();
    const int n = static_cast<int>(doors.size());
    for (int i = 0; i < n; ++i) {
        doors[i]->SetActive(true);
        if (i > 0) doors[i - 1]->SetActive(false);
        co_await StepWait(GetEngine(), kStageSeconds);
    }
}

engine::Routine Door::CloseDoorCor() {
    HideAllStages();
    const int n = static_cast<int>(doors.size());
    for (int i = n - 1; i >= 0; --i) {
        doors[i]->SetActive(true);
        if (i < n - 1) doors[i + 1]->SetActive(false);
        co_await StepWait(GetEngine(), kStageSeconds);
    }
}

void Door::Register(engine::Registry& registry) {
    registry.Add<Door>("Door")
        .Field("doors", &Door::doors, engine::EveryElementSet)
        .Operation("OpenDoor", &Door::OpenDoor)
        .Operation("CloseDoor", &Door::CloseDoor);
}

}  // namespace game
