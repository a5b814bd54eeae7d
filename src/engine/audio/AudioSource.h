// SPDX-License-Identifier: MIT
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Which of the player's two volume settings a source follows (AudioSystem::SetBusVolume).
enum class AudioBus { Effects, Music };

// Plays one clip at a time, like a speaker on its scene object. Play, Stop and the fields
// take effect at the frame's audio step (AudioSystem); IsPlaying answers at once, in game
// time, so "play it unless it is already playing" is exact in every frame.
//
// Clip and loop are taken when Play is called and hold until the next Play; a change of
// volume is heard from the next audio step on. A source whose object is inactive, or that
// is disabled, does not play; one that is destroyed falls silent at once.
class AudioSource : public Component {
public:
    // --- per-object settings -----------------------------------------------------
    AudioClipRef clip;
    float volume = 1;          // 0..1; values outside are heard as 0 or 1
    bool loop = false;
    bool playOnAwake = false;  // starts the clip when the object is created
    // Set in code: the music player is on Music, everything else on Effects. The mixer
    // hears `volume` times the bus's volume.
    AudioBus bus = AudioBus::Effects;

    // --- playback ----------------------------------------------------------------
    // Starts the clip from its beginning, also when it is playing already. Without a
    // clip, or on a source that is inactive or disabled, it only stops.
    void Play();
    void Stop();
    // Started and not stopped, and (unless it loops) not yet played to its end.
    bool IsPlaying() const;
    // Seconds into the clip (within the current lap of a looping one); 0 when not playing.
    double PlaybackTime() const;
    // The mixer voice this source plays on, 0 before its first Play (for tests).
    Mixer::Voice GetVoice() const { return voice_; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    // Hands what changed since the last audio step to the mixer and reads back whether
    // the clip has ended. Called once a frame by AudioSystem.
    void Sync(Mixer& mixer, double now, float busVolume);
    // Forgets the system and the voice (the system is going away and its mixer with it).
    void Disconnect();
    void Connect();
    double Now() const;

    AudioSystem* system_ = nullptr;
    Mixer::Voice voice_ = 0;
    AudioClipRef playingClip_;
    bool playingLoop_ = false;
    double startTime_ = 0;
    bool playing_ = false;
    bool startPending_ = false;
    bool stopPending_ = false;
    float sentVolume_ = 0;
};

}  // namespace engine
