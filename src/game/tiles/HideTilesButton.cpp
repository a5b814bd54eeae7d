// SPDX-License-Identifier: MIT
#include "game/tiles/HideTilesButton.h"

#include "engine/content/Registry.h"
#include "game/tiles/HiddenTile.h"

namespace game {

// Passes the button's switch on to its tiles with the value negated: a press (true) sends false,
// which an inverse tile turns back into true.
void HideTilesButton::Switch(bool switchOn) {
    ButtonTile::Switch(switchOn);
    for (auto& tile : tiles) tile->Switch(!switchOn);
}

void HideTilesButton::Register(engine::Registry& registry) {
    ButtonTile::AddButton<HideTilesButton>(registry, "HideTilesButton")
        .Field("tiles", &HideTilesButton::tiles, engine::EveryElementSet);
}

}  // namespace game
