// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

// Whether the sound device may open now. A desktop opens it whenever the game asks; a
// browser lets a page make sound only once the player has pressed a key or touched it
// (before that its audio stays suspended and the browser warns), so the mixer waits.
bool SoundMayStart();

}  // namespace engine
