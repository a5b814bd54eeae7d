// SPDX-License-Identifier: MIT
#include "game/hazards/Rotator.h"

#include "engine/core/Engine.h"
#include "game/hazards/Turn.h"

namespace game {

void Rotator::Update() { TurnAboutZ(transform(), speed * GetEngine().GetTime().deltaTime); }

}  // namespace game
