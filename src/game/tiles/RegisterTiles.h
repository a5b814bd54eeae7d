// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Registry;
}

namespace game {

// The switches, doors and tiles of the levels, with their per-object settings.
void RegisterTiles(engine::Registry& registry);

}  // namespace game
