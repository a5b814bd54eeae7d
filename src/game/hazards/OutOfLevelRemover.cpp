// SPDX-License-Identifier: MIT
#include "game/hazards/OutOfLevelRemover.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"

namespace game {

// Checks the object's world position each frame and destroys the object once it is outside the
// bounds.
void OutOfLevelRemover::Update() {
    const engine::Vec3 p = transform().Position();
    // Both limits still count as inside: by default, y = -10 and x = 16 stay.
    if (p.y >= bottom && std::fabs(p.x) <= halfWidth) return;
    GetEngine().Destroy(Object());
}

void OutOfLevelRemover::Register(engine::Registry& registry) {
    registry.Add<OutOfLevelRemover>("OutOfLevelRemover")
        .Field("bottom", &OutOfLevelRemover::bottom)
        .Field("halfWidth", &OutOfLevelRemover::halfWidth);
}

}  // namespace game
