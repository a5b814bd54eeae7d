// SPDX-License-Identifier: MIT
#include "engine/sdl/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/PeakLimiter.h"
#include "engine/sdl/internal/MixerLibrary.h"
#include "engine/sdl/internal/SoundPermission.h"

namespace engine {

std::atomic<SdlMixer*> SdlMixer::openMixer_{nullptr};

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 46 ms at 44.1 kHz: half the audio thread's wake-ups of 23 ms buffers, and a clip
// still heard well within a tenth of a second of its start.
constexpr int kChunkSize = 2048;
// Mixed in floats: SDL adds float voices without cutting them at full scale, so the limiter
// sees the whole sum (in 16 bits the loudest effects over the music would be clipped
// before it), and the device gets it at or under -1 dBFS.
constexpr Uint16 kFormat = AUDIO_F32SYS;

int SdlVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer keeps the id of the device it opens to itself; it is the one output device of
// the process that plays (SDL_mixer unpauses it as it opens).
SDL_AudioDeviceID OpenedDevice() {
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}

template <class Sample>
bool AllSilent(const Sample* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s[i] != 0) return false;
    return true;
}

void ToStderr(const std::string& line) { std::cerr << "splatform: " << line << '\n' << std::flush; }

// libasound writes its own lines to standard error when it finds no card, before SDL
// reports the failure we turn into one warning. While the device opens, its handler is
// swapped for a quiet one (through the library SDL has loaded, if it has).
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsaWhileOpening {
public:
    QuietAlsaWhileOpening() {
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || std::strcmp(driver, "alsa") != 0) return;
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (library_) set_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (set_) set_(&QuietAlsa);
    }
    ~QuietAlsaWhileOpening() {
        if (set_) set_(nullptr);  // back to libasound's own handler
        if (library_) dlclose(library_);
    }
    QuietAlsaWhileOpening(const QuietAlsaWhileOpening&) = delete;
    QuietAlsaWhileOpening& operator=(const QuietAlsaWhileOpening&) = delete;

private:
    using SetHandler = int (*)(AlsaErrorHandler);
    void* library_ = nullptr;
    SetHandler set_ = nullptr;
};

std::string DriverHint() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen)
        return "SDL_AUDIODRIVER is \"" + std::string(chosen) + "\": unset it or pick another driver";
    return "Set SDL_AUDIODRIVER (pulseaudio, pipewire, alsa or dummy) to choose an audio driver";
}

}  // namespace

SdlMixer::SdlMixer(Warn warn, std::string library)
    : warn_(warn ? std::move(warn) : Warn(ToStderr)), libraryFile_(library.empty() ? MixerLibrary::kFile : std::move(library)) {}

// The device opens when the first voice is asked for (the audio step of the first frame,
// after it is drawn), not while the game is starting: a sound server can take tens of
// milliseconds to answer.
// Where the platform holds sound back until the player's first key or touch (a browser),
// the voices made meanwhile are silent until then, and the device opens at the first audio
// step after it.
bool SdlMixer::EnsureOpen() {
    if (tried_) return open_;
    if (!SoundMayStart()) return false;
    tried_ = true;
    if (!Open()) return false;
    allocated_ = mix_->AllocateChannels(-1);
    for (int c = allocated_ - 1; c >= 0; --c) freeChannels_.push_back(c);
    GiveChannelsToEarlierVoices();
    return true;
}

// Voices made before the device opened get their channels; what they still play that is
// heard for long (a looping clip, the music) starts over, the short effects are past.
void SdlMixer::GiveChannelsToEarlierVoices() {
    std::vector<Voice> earlier;
    for (const auto& [v, slot] : slots_)
        if (slot.channel < 0) earlier.push_back(v);
    std::sort(earlier.begin(), earlier.end());
    for (const Voice v : earlier) {
        slots_[v].channel = TakeChannel();
        const HeadlessMixer::VoiceState* s = tracker_.Find(v);
        if (s && s->clip && (s->loop || Streams(*s->clip)) && tracker_.IsPlaying(v, now_)) {
            const AudioClipRef clip = s->clip;
            Play(v, clip, s->volume, s->loop, now_);
        }
    }
}


// One warning, whatever failed: the game is silent, not broken.
bool SdlMixer::Open() {
    if (openMixer_.load()) {
        warn_("sound is already open in this process; this mixer runs silent");
        return false;
    }
    std::string error;
    mix_ = MixerLibrary::Load(libraryFile_, error);
    if (!mix_) {
        warn_(error + "; the game runs silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn_("no audio driver could start (" + std::string(SDL_GetError()) + "); the game runs silent. " + DriverHint());
        return false;
    }
    audioSubsystem_ = true;
    int opened = 0;
    {
        QuietAlsaWhileOpening quiet;
        opened = mix_->OpenAudio(kFrequency, kFormat, kOutputChannels, kChunkSize);
    }
    if (opened != 0) {
        warn_("no sound device (" + std::string(Mix_GetError()) + "); the game runs silent. " + DriverHint());
        return false;
    }
    // Ogg support is loaded on demand; a clip it cannot decode is reported when played.
    mix_->Init(MIX_INIT_OGG | MIX_INIT_OPUS);
    // The finished mix goes through the limiter on the audio thread, which alone uses it.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (mix_->QuerySpec(&frequency, &format, &channels) && (format == AUDIO_F32SYS || format == AUDIO_S16SYS) &&
        channels <= PeakLimiter::kMaxChannels) {
        limiter_ = std::make_unique<PeakLimiter>(frequency, channels);
        limiterChannels_ = channels;
        limiterFloat_ = format == AUDIO_F32SYS;
        mix_->SetPostMix(&SdlMixer::PostMix, this);
    }
    deviceId_ = OpenedDevice();
    openMixer_.store(this);
    mix_->ChannelFinished(&SdlMixer::OnChannelFinished);
    mix_->HookMusicFinished(&SdlMixer::OnMusicFinished);
    open_ = true;
    return true;
}

SdlMixer::~SdlMixer() {
    if (open_) {
        mix_->HaltChannel(-1);
        HaltStream();
        mix_->ChannelFinished(nullptr);
        mix_->HookMusicFinished(nullptr);
        mix_->SetPostMix(nullptr, nullptr);
        chunks_.clear();  // while the device is open
        mix_->CloseAudio();
        mix_->Quit();
        openMixer_.store(nullptr);
    }
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::PostMix(void* self, Uint8* stream, int bytes) {
    auto* m = static_cast<SdlMixer*>(self);
    if (m->limiterFloat_) {
        auto* s = reinterpret_cast<float*>(stream);
        m->limiter_->Process(s, size_t(bytes) / (sizeof(float) * size_t(m->limiterChannels_)));
        m->mixSilent_.store(AllSilent(s, size_t(bytes) / sizeof(float)));
    } else {
        auto* s = reinterpret_cast<std::int16_t*>(stream);
        m->limiter_->Process(s, size_t(bytes) / (sizeof(std::int16_t) * size_t(m->limiterChannels_)));
        m->mixSilent_.store(AllSilent(s, size_t(bytes) / sizeof(std::int16_t)));
    }
    m->mixes_.fetch_add(1);
}

void SdlMixer::PauseDevice(bool pause) {
    if (!deviceId_ || devicePaused_ == pause) return;
    if (!pause) mixSilent_.store(false);  // the mixes after a resume are judged afresh
    SDL_PauseAudioDevice(deviceId_, pause ? 1 : 0);
    devicePaused_ = pause;
}

void SdlMixer::RunDeviceIfNeeded() {
    if (!open_) return;
    if (paused_) return PauseDevice(true);
    const bool playing = mix_->Playing(-1) > 0 || mix_->PlayingMusic() != 0;
    if (playing) return PauseDevice(false);
    // Nothing plays: paused once what it last mixed was silence, so the end of the last
    // clip (and the limiter's few frames behind it) was heard to its last sample.
    if (mixSilent_.load()) PauseDevice(true);
}

void SdlMixer::BeginStep(double now) {
    now_ = now;
    if (!tried_ && !slots_.empty()) EnsureOpen();
    RunDeviceIfNeeded();
}

void SdlMixer::OnChannelFinished(int channel) {
    SdlMixer* m = openMixer_.load();
    if (m && channel >= 0 && channel < kMaxChannels) m->finished_[channel].store(true);
}

void SdlMixer::OnMusicFinished() {
    if (SdlMixer* m = openMixer_.load()) m->musicFinished_.store(true);
}

std::string SdlMixer::Name() const {
    if (!open_) return "silent";
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL_mixer (") + (driver ? driver : "?") + ")";
}

Mixer::Voice SdlMixer::AcquireVoice() {
    EnsureOpen();
    const Voice v = tracker_.AcquireVoice();
    slots_[v] = Slot{open_ ? TakeChannel() : -1, false};
    return v;
}

// Channels grow in doubling steps up to the limit; past it a voice is silent.
int SdlMixer::TakeChannel() {
    if (freeChannels_.empty() && allocated_ < kMaxChannels) {
        // Every channel so far is taken, so the new ones are the free ones.
        const int before = allocated_;
        allocated_ = mix_->AllocateChannels(std::min(kMaxChannels, std::max(16, allocated_ * 2)));
        for (int c = allocated_ - 1; c >= before; --c) freeChannels_.push_back(c);
    }
    if (freeChannels_.empty()) {
        if (!warnedChannels_) warn_("more than " + std::to_string(kMaxChannels) + " sounds at once; the rest are silent");
        warnedChannels_ = true;
        return -1;
    }
    const int c = freeChannels_.back();
    freeChannels_.pop_back();
    return c;
}

void SdlMixer::ReleaseVoice(Voice v) {
    auto it = slots_.find(v);
    if (it == slots_.end()) return;
    if (musicVoice_ == v) HaltStream();
    if (const int c = it->second.channel; c >= 0) {
        mix_->HaltChannel(c);
        freeChannels_.push_back(c);
    }
    slots_.erase(it);
    tracker_.ReleaseVoice(v);
}

void SdlMixer::Play(Voice v, const AudioClipRef& clip, float volume, bool loop, double now) {
    auto it = slots_.find(v);
    if (it == slots_.end()) return;
    tracker_.Play(v, clip, volume, loop, now);
    Slot& slot = it->second;
    slot.onChannel = false;
    if (musicVoice_ == v) HaltStream();
    if (slot.channel < 0 || !clip) return;
    if (Streams(*clip)) {
        mix_->HaltChannel(slot.channel);
        PlayStream(v, *clip, volume, loop);
        return;
    }
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (!chunk) return;
    // Halting runs the finished callback of the old play here and now, so the flag
    // cleared after it belongs to the new play alone.
    mix_->HaltChannel(slot.channel);
    finished_[slot.channel].store(false);
    mix_->Volume(slot.channel, SdlVolume(volume));
    if (mix_->PlayChannel(slot.channel, chunk, loop ? -1 : 0) != slot.channel) {
        if (!warnedPlay_) warn_("cannot play " + clip->path + " (" + Mix_GetError() + "); it stays silent");
        warnedPlay_ = true;
        return;
    }
    if (paused_) mix_->Pause(slot.channel);
    slot.onChannel = true;
    // On its channel first, then the device on: the clip's first samples are in the first mix.
    if (!paused_) PauseDevice(false);
}

// Opened here, as it starts: SDL_mixer reads and decodes it bit by bit on its audio thread.
void SdlMixer::PlayStream(Voice v, const AudioClip& clip, float volume, bool loop) {
    HaltStream();  // another voice's music falls silent, and keeps time by clip length
    music_ = MusicHandle(mix_->LoadMUS(clip.file.string().c_str()), mix_->FreeMusic);
    ++openedStreams_;
    if (!music_) {
        if (!warnedPlay_) warn_("cannot decode " + clip.path + " (" + Mix_GetError() + "); it stays silent");
        warnedPlay_ = true;
        return;
    }
    musicFinished_.store(false);
    mix_->VolumeMusic(SdlVolume(volume));
    if (mix_->PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
        if (!warnedPlay_) warn_("cannot play " + clip.path + " (" + Mix_GetError() + "); it stays silent");
        warnedPlay_ = true;
        music_.reset();
        return;
    }
    if (paused_) mix_->PauseMusic();
    musicVoice_ = v;
    if (!paused_) PauseDevice(false);
}

void SdlMixer::HaltStream() {
    if (music_) {
        mix_->HaltMusic();
        music_.reset();
    }
    musicVoice_ = 0;
}

void SdlMixer::Stop(Voice v) {
    tracker_.Stop(v);
    if (musicVoice_ == v) HaltStream();
    auto it = slots_.find(v);
    if (it == slots_.end()) return;
    if (it->second.channel >= 0) mix_->HaltChannel(it->second.channel);
    it->second.onChannel = false;
}

void SdlMixer::SetVolume(Voice v, float volume) {
    tracker_.SetVolume(v, volume);
    if (musicVoice_ == v) mix_->VolumeMusic(SdlVolume(volume));
    auto it = slots_.find(v);
    if (it != slots_.end() && it->second.channel >= 0) mix_->Volume(it->second.channel, SdlVolume(volume));
}

// A channel that plays is heard to its end; a silent voice ends by its clip's length.
bool SdlMixer::IsPlaying(Voice v, double now) const {
    auto it = slots_.find(v);
    if (it == slots_.end()) return false;
    if (musicVoice_ == v) {
        const HeadlessMixer::VoiceState* s = tracker_.Find(v);
        return s && s->playing && !musicFinished_.load();
    }
    if (!it->second.onChannel) return tracker_.IsPlaying(v, now);
    const HeadlessMixer::VoiceState* s = tracker_.Find(v);
    return s && s->playing && !finished_[it->second.channel].load();
}

void SdlMixer::SetPaused(bool paused) {
    paused_ = paused;
    tracker_.SetPaused(paused);
    if (!open_) return;
    if (paused) {
        mix_->Pause(-1);
        mix_->PauseMusic();
    } else {
        mix_->Resume(-1);
        mix_->ResumeMusic();
    }
    RunDeviceIfNeeded();
}

// Decoded on first play and kept: a clip that will not decode is reported once.
Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();
    ChunkHandle chunk(mix_->LoadWAV_RW(SDL_RWFromFile(key.c_str(), "rb"), 1), mix_->FreeChunk);
    if (!chunk) warn_("cannot decode " + clip.path + " (" + Mix_GetError() + "); it stays silent");
    return chunks_.insert_or_assign(key, std::move(chunk)).first->second.get();
}

}  // namespace engine
