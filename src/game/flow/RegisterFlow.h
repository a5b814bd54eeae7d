// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Registry;
}

namespace game {

// The level flow, the character and the level-select and navigation buttons, with their
// per-object settings and the operations delayed calls and content clicks address.
void RegisterFlow(engine::Registry& registry);

}  // namespace game
