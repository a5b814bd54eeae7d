// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// A door drawn as a row of stage objects, the first the closed door, the last the open one.
// Opening shows them one at a time from first to last, closing from last to first, one
// stage every 0.05 s; each stage object carries its own look and its own colliders.
//
// A request is accepted only when it changes the state asked for: it flips `isOpen` at
// once (before the motion ends), plays the door sound and restarts the motion from its
// starting end, so a door that is told to open while closing jumps to the closed stage and
// runs through every stage to the open one. A door without stages still changes state and
// plays its sound; there is just nothing to show.
class Door : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    std::vector<engine::Ref<engine::SceneObject>> doors;  // the stages, closed first

    static constexpr float kStageSeconds = 0.05f;

    void OpenDoor();
    void CloseDoor();
    // The state last asked for, not the one shown.
    bool isOpen() const { return open; }

private:
    engine::Routine OpenDoorCor();
    engine::Routine CloseDoorCor();
    void HideAllStages();

    bool open = false;
};

}  // namespace game
