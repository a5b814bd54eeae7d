// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Plays clips on voices. Each audio source owns one voice for its life (on SDL_mixer, one
// channel). All calls come from the main thread, once a frame from AudioSystem; `now` is
// game time, in which a headless mixer measures how long a clip has been playing.
class Mixer {
public:
    using Voice = int;  // 0 is no voice

    virtual ~Mixer() = default;

    // "headless", "SDL_mixer (pulseaudio)", "silent": for the log and for tests.
    virtual std::string Name() const = 0;

    virtual Voice AcquireVoice() = 0;
    // Stops whatever the voice plays and gives it back.
    virtual void ReleaseVoice(Voice v) = 0;

    // From the start, also when it is playing already. `volume` is 0..1; clip and loop
    // hold until the next Play.
    virtual void Play(Voice v, const AudioClipRef& clip, float volume, bool loop, double now) = 0;
    virtual void Stop(Voice v) = 0;
    virtual void SetVolume(Voice v, float volume) = 0;
    // False once a clip that does not loop has played to its end, or after Stop.
    virtual bool IsPlaying(Voice v, double now) const = 0;

    // While game time stands still (a minimised window) so does every voice.
    virtual void SetPaused(bool paused) = 0;

    // The audio step of a frame begins at game time `now`; the calls that follow belong to it.
    virtual void BeginStep(double /*now*/) {}
};

}  // namespace engine
