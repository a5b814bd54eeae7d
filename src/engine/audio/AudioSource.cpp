// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
float Heard(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

void AudioSource::Awake() {
    Connect();
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    playing_ = false;
    startPending_ = false;
    stopPending_ = false;
    if (system_) system_->Detach(*this);  // releases the voice: the channel stops now
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) {
        Stop();
        return;
    }
    Connect();
    playingClip_ = clip;
    playingLoop_ = loop;
    startTime_ = Now();
    playing_ = true;
    startPending_ = true;
    stopPending_ = false;  // a restart stops the old play by itself
}

void AudioSource::Stop() {
    playing_ = false;
    startPending_ = false;
    stopPending_ = voice_ != 0;
}

bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    const double now = Now();
    // Until the mixer has it (at the next audio step), or with no audio system at all, the
    // source keeps the play state by the clip's length itself.
    if (startPending_ || !system_ || !voice_)
        return HeadlessMixer::PlaysAt(playingClip_.get(), playingLoop_, startTime_, now);
    return system_->GetMixer().IsPlaying(voice_, now);
}

double AudioSource::PlaybackTime() const {
    if (!IsPlaying()) return 0;
    double t = Now() - startTime_;
    const double length = playingClip_->length;
    if (playingLoop_ && length > 0) t = std::fmod(t, length);
    return t;
}

void AudioSource::Sync(Mixer& mixer, double now, float busVolume) {
    const float heard = Heard(volume) * busVolume;
    if (playing_ && !IsActiveAndEnabled()) Stop();
    if (stopPending_) {
        mixer.Stop(voice_);
        stopPending_ = false;
    }
    if (startPending_) {
        if (!voice_) voice_ = mixer.AcquireVoice();
        sentVolume_ = heard;
        mixer.Play(voice_, playingClip_, sentVolume_, playingLoop_, startTime_);
        startPending_ = false;
    } else if (playing_ && heard != sentVolume_) {
        sentVolume_ = heard;
        mixer.SetVolume(voice_, sentVolume_);
    }
    if (playing_ && !mixer.IsPlaying(voice_, now)) playing_ = false;
}

// From here on the play state is kept by the clip's length, as with no audio system.
void AudioSource::Disconnect() {
    system_ = nullptr;
    voice_ = 0;
    stopPending_ = false;
}

// Also on Play, so that a source made before the system was added still plays.
void AudioSource::Connect() {
    Engine* engine = FindEngine();
    if (system_ || !engine) return;
    if (AudioSystem* s = engine->FindSystem<AudioSystem>()) s->Attach(*this);
}

double AudioSource::Now() const {
    const Engine* engine = FindEngine();
    return engine ? engine->GetTime().time : 0.0;
}

}  // namespace engine
