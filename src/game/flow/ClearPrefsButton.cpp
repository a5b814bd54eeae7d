// SPDX-License-Identifier: MIT
#include "game/flow/ClearPrefsButton.h"

#include "engine/core/Engine.h"

namespace game {

void ClearPrefsButton::Awake() { GetEngine().Destroy(Object()); }

}  // namespace game
