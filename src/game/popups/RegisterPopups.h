// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Registry;
}

namespace game {

// The popup queue, its windows and buttons, the hint button and the ads wrapper.
void RegisterPopups(engine::Registry& registry);

}  // namespace game
