// SPDX-License-Identifier: MIT
#include "game/audio/RegisterGameAudio.h"

#include "game/audio/AudioMaster.h"
#include "game/audio/CaptionBoard.h"

namespace game {

// Passes the one registry to both audio components, so their types and fields are known.
void RegisterGameAudio(engine::Registry& registry) {
    AudioMaster::Register(registry);
    CaptionBoard::Register(registry);
}

}  // namespace game
