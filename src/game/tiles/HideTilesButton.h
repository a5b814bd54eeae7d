// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/tiles/ButtonTile.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class HiddenTile;

// A pressure button that takes its tiles away while pressed and puts them back when
// released (an inverse tile does the opposite). It sets every tile at creation, whatever
// the tiles showed in the level content.
class HideTilesButton : public ButtonTile {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    std::vector<engine::Ref<HiddenTile>> tiles;

    void Switch(bool switchOn) override;
};

}  // namespace game
