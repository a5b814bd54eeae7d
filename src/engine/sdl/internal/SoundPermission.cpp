// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SoundPermission.h"

namespace engine {

bool SoundMayStart() { return true; }

}  // namespace engine
