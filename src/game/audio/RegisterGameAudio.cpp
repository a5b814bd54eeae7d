// SPDX-License-Identifier: MIT
#include "game/audio/RegisterGameAudio.h"

#include "engine/audio/AudioFieldCodecs.h"
// The clip codec comes first: the fields below need it.
#include "engine/content/Registry.h"
#include "game/audio/AudioMaster.h"

namespace game {

void RegisterGameAudio(engine::Registry& registry) {
    registry.Add<AudioMaster>("AudioMaster")
        .Field("menuClip", &AudioMaster::menuClip)
        .Field("clickClip", &AudioMaster::clickClip)
        .Field("moveClip", &AudioMaster::moveClip)
        .Field("jumpClip", &AudioMaster::jumpClip)
        .Field("splatClip", &AudioMaster::splatClip)
        .Field("buttonClip", &AudioMaster::buttonClip)
        .Field("platformClip", &AudioMaster::platformClip)
        .Field("marioClip", &AudioMaster::marioClip)
        .Field("shootClip", &AudioMaster::shootClip)
        .Field("breathClip", &AudioMaster::breathClip)
        .Field("clips", &AudioMaster::clips);
}

}  // namespace game
