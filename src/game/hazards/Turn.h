// SPDX-License-Identifier: MIT
#pragma once
#include <cmath>

#include "engine/core/Transform.h"

namespace game {

// Turns an object about its own z axis by `degrees`. The stored angle is kept within
// -180..180, so that a prop turning for hours keeps the precision of its first minute.
inline void TurnAboutZ(engine::Transform& t, float degrees) {
    t.SetLocalRotation(std::remainder(t.LocalRotation() + degrees, 360.0f));
}

}  // namespace game
