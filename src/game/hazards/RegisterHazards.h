// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Registry;
}

namespace game {

// The hazards, special objects and scenery of the levels, with their per-object settings.
void RegisterHazards(engine::Registry& registry);

}  // namespace game
