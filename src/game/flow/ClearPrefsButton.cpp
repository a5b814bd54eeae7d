// SPDX-License-Identifier: MIT
#include "game/flow/ClearPrefsButton.h"

#include "engine/core/Engine.h"

namespace game {

void ClearPrefsButton::Awake() { engine::Engine::Current().Destroy(Object()); }

}  // namespace game
