// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

namespace engine {


// Connects the audio sources of the engine to one mixer (SDL_mixer or headless). At the
// audio step of every frame it hands each source's Play, Stop and volume to the mixer and
// reads back which clips have ended; while the engine is paused (a minimised window) the
// mixer is paused with it, so sound and game time stand still together.
//
// It plugs itself into `engine` for its own lifetime; sources find it when they are
// created (or first played).
class AudioSystem : public EngineSystem {
public:
    AudioSystem(Engine& engine, std::unique_ptr<Mixer> mixer);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& GetMixer() const { return *mixer_; }
    size_t SourceCount() const { return sources_.size(); }

    // The player's volume for every source on `bus`, 0..1 (clamped; not a number is 0),
    // heard from the next audio step on, also by clips already playing.
    void SetBusVolume(AudioBus bus, float volume);
    float BusVolume(AudioBus bus) const { return busVolumes_[static_cast<int>(bus)]; }

    void OnAudio(Engine& engine) override;

private:
    friend class AudioSource;
    void Attach(AudioSource& s);
    // Gives the source's voice back to the mixer, which stops it.
    void Detach(AudioSource& s);

    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    // Attached at creation or first Play, detached at destruction: never dangling.
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    float busVolumes_[2] = {1, 1};
};

}  // namespace engine
