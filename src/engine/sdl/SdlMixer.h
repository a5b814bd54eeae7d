// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <memory>

#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/Mixer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;
class PeakLimiter;

// Sound through SDL_mixer: every voice is one mixer channel, and every short clip (a sound
// effect) is decoded once into a chunk on its first play. A long clip (music) is never
// decoded whole: it is opened when it starts playing and streamed by SDL_mixer's audio
// thread, on its one music stream. Of two voices that play long clips at once the later
// one is heard; the other keeps its play state by clip length, as a silent voice does.
//
// With no sound device (no sound card and no SDL_AUDIODRIVER, or a driver that cannot
// open) it says so in one warning and runs silent: every voice then keeps its play state
// by clip length in game time, as the headless mixer does, so the game plays on the same.
// A clip that will not decode, or a voice beyond the channel limit, is silent the same way.
//
// The finished mix passes a limiter (PeakLimiter) that keeps its peaks at or below -1 dBFS.
//
// While nothing plays (no clip, no music) or the game is paused, the device is paused too:
// SDL then hands the sound card silence of its own instead of waking SDL_mixer to mix
// silence. It is paused only once the mix it last put out was silent (the limiter's delay
// line emptied), and a clip started then is put on its channel before the device resumes,
// so it is heard from its first sample.
//
// SDL_mixer itself is loaded with the device (see MixerLibrary); where it cannot be, the
// mixer runs silent the same way. It has one device per process: only one SdlMixer can be
// audible at a time.
class SdlMixer : public Mixer {
public:
    using Warn = std::function<void(const std::string&)>;
    static constexpr int kMaxChannels = 256;
    // Clips this long or longer are streamed.
    static constexpr double kStreamFromSeconds = 5.0;

    // `warn` gets each warning as one line; by default it goes to standard error.
    // `library`: SDL_mixer's file where tests want another; empty, the usual one.
    explicit SdlMixer(Warn warn = {}, std::string library = {});
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // A device is open: what plays is heard. Opens it if no voice has done so yet.
    bool Audible() { return EnsureOpen(); }
    int AllocatedChannels() const { return allocated_; }
    // Clips decoded whole so far, and long clips opened for streaming (for tests).
    int DecodedClips() const { return static_cast<int>(chunks_.size()); }
    int OpenedStreams() const { return openedStreams_; }

    std::string Name() const override;
    Voice AcquireVoice() override;
    void ReleaseVoice(Voice v) override;
    void Play(Voice v, const AudioClipRef& clip, float volume, bool loop, double now) override;
    void Stop(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    bool IsPlaying(Voice v, double now) const override;
    void SetPaused(bool paused) override;
    void BeginStep(double now) override;
    // Mixes the audio thread has finished so far (it makes none while the device is paused).
    long long MixesDone() const { return mixes_.load(); }

private:
    using ChunkHandle = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;
    using MusicHandle = std::unique_ptr<Mix_Music, void (*)(Mix_Music*)>;
    struct Slot {
        int channel = -1;        // -1: silent, kept by clip length
        bool onChannel = false;  // the current play went out on the channel
    };
    static bool Streams(const AudioClip& clip) { return clip.length >= kStreamFromSeconds; }
    void PlayStream(Voice v, const AudioClip& clip, float volume, bool loop);
    void HaltStream();
    // Runs the device if anything is to be heard, pauses it once the last mix was silent.
    void RunDeviceIfNeeded();
    void PauseDevice(bool pause);
    bool Open();
    bool EnsureOpen();
    void GiveChannelsToEarlierVoices();
    int TakeChannel();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    // Runs on the audio thread (and inside Mix_HaltChannel on the main thread).
    static void OnChannelFinished(int channel);
    // SDL_mixer's post-mix hook (audio thread): the mix through the limiter, in place.
    static void PostMix(void* self, unsigned char* stream, int bytes);
    static void OnMusicFinished();

    Warn warn_;
    std::string libraryFile_;
    const MixerLibrary* mix_ = nullptr;  // loaded when the device is first asked for
    bool audioSubsystem_ = false;
    bool tried_ = false;  // the device was asked for (it opens once, at the first use it may)
    double now_ = 0;      // game time of the current audio step
    bool open_ = false;
    bool paused_ = false;
    bool warnedChannels_ = false;
    bool warnedPlay_ = false;
    int allocated_ = 0;
    std::vector<int> freeChannels_;
    HeadlessMixer tracker_;  // play state of every voice; the only one for silent voices
    std::unordered_map<Voice, Slot> slots_;
    std::map<std::string, ChunkHandle> chunks_;  // by file; null for a clip that will not decode
    // Set by the audio thread when a channel's clip ends; cleared before the next play.
    std::array<std::atomic<bool>, kMaxChannels> finished_{};
    // The music stream: the voice it plays for (0: none) and whether it has ended.
    MusicHandle music_{nullptr, nullptr};
    Voice musicVoice_ = 0;
    std::atomic<bool> musicFinished_{false};
    int openedStreams_ = 0;
    // Peaks at or below -1 dBFS, with the loudest effects over the music.
    std::unique_ptr<PeakLimiter> limiter_;
    int limiterChannels_ = 2;
    bool limiterFloat_ = true;  // the mix comes in floats (else 16 bits)
    // SDL's id of the device SDL_mixer opened (0: not known, never paused), whether it is
    // paused, and whether the last mix the audio thread finished was all silence.
    unsigned deviceId_ = 0;
    bool devicePaused_ = false;
    std::atomic<bool> mixSilent_{false};
    std::atomic<long long> mixes_{0};
    // Mix_ChannelFinished takes a plain function without user data: it finds the open
    // mixer here.
    static std::atomic<SdlMixer*> openMixer_;
};

}  // namespace engine
