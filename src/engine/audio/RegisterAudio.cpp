// SPDX-License-Identifier: MIT
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioFieldCodecs.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"

namespace engine {

// Ties the names used in content files to AudioSource's members. Renaming a string here breaks the
// files that use it, while a member can be renamed freely.
void RegisterAudio(Registry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace engine
