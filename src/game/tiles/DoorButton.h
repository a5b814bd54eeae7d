// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/tiles/ButtonTile.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class Door;

// A pressure button that opens its doors while pressed and closes them when released. With
// no doors it is a button that only clicks.
class DoorButton : public ButtonTile {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    std::vector<engine::Ref<Door>> doors;

    void Switch(bool switchOn) override;
};

}  // namespace game
