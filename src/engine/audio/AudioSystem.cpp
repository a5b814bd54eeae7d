// SPDX-License-Identifier: MIT
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

// Once a frame, passes a changed pause state and the game time to the mixer, then has each
// attached source sync at its bus's volume; source and system point at each other, so whichever is
// destroyed first cuts the link.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<Mixer> mixer)
    : EngineSystem(SystemPhase::Presentation), engine_(engine), mixer_(std::move(mixer)) {
    engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    engine_.RemoveSystem(this);
    for (AudioSource* s : sources_) s->Disconnect();
}

void AudioSystem::OnAudio(Engine& engine) {
    if (engine.Paused() != paused_) {
        paused_ = engine.Paused();
        mixer_->SetPaused(paused_);
    }
    const double now = engine.GetTime().time;
    mixer_->BeginStep(now);
    for (AudioSource* s : sources_) s->Sync(*mixer_, now, BusVolume(s->bus));
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
    // NaN is tested first, since clamp's comparisons are false for it and would let it through.
    busVolumes_[static_cast<int>(bus)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Attach(AudioSource& s) {
    if (s.system_ == this) return;
    s.system_ = this;
    sources_.push_back(&s);
}

void AudioSystem::Detach(AudioSource& s) {
    // The voice is released before Disconnect, which sets it to 0.
    if (s.voice_) mixer_->ReleaseVoice(s.voice_);
    s.Disconnect();
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
}

}  // namespace engine
