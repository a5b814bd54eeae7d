#pragma once

namespace engine {
class Registry;
}

namespace game {

// The level's hazards, special objects and scenery, with their per-object settings.
void RegisterHazards(engine::Registry& registry);

}  // namespace game
