// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Registry;
}

namespace game {

// The translation service and the language buttons.
void RegisterLocalization(engine::Registry& registry);

}  // namespace game
