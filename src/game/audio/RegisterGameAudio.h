// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
class Registry;
}

namespace game {

// The audio manager and its settings, for the content files.
void RegisterGameAudio(engine::Registry& registry);

}  // namespace game
