// SPDX-License-Identifier: MIT
#include "game/hazards/Rotator.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "game/hazards/Turn.h"

namespace game {

// Scaling by deltaTime keeps the turn independent of the frame rate: at speed 5, a 0.1-second
// frame adds 0.5 degrees.
void Rotator::Update() { TurnAboutZ(transform(), speed * GetEngine().GetTime().deltaTime); }

void Rotator::Register(engine::Registry& registry) { registry.Add<Rotator>("Rotator").Field("speed", &Rotator::speed); }

}  // namespace game
