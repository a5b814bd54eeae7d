// SPDX-License-Identifier: MIT
#include "game/tiles/HideTilesButton.h"

#include "game/tiles/HiddenTile.h"

namespace game {

void HideTilesButton::Switch(bool switchOn) {
    ButtonTile::Switch(switchOn);
    for (auto& tile : tiles) tile->Switch(!switchOn);
}

}  // namespace game
