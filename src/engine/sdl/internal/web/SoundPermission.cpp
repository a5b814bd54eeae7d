// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/SoundPermission.h"

#include <emscripten.h>

namespace engine {

// The page's sticky activation: true from the first key press, click or touch on, which
// is what the browser's autoplay rule asks for. A browser that does not say lets it be.
bool SoundMayStart() {
    return EM_ASM_INT({ return (!navigator.userActivation || navigator.userActivation.hasBeenActive) ? 1 : 0; }) != 0;
}

}  // namespace engine
