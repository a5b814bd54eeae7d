// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {

// The mixer of runs without sound: it plays nothing but keeps every voice's play state by
// the clip's length in game time, so that "plays unless already playing" behaves exactly
// as with a sound card. A clip of length L started at game time t plays in every frame
// before t + L and has stopped in the first frame at or after it; a looping one plays on
// until it is stopped.
class HeadlessMixer : public Mixer {
public:
    struct VoiceState {
        AudioClipRef clip;
        double startTime = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;  // started and not stopped; see PlaysAt for the clip's end
        std::uint64_t plays = 0;
    };

    // What a voice was told, and when (game time): the timeline a recording of the mix is
    // made from (tests/support/MixRecording.h).
    struct Event {
        enum class Kind { Play, Stop, Volume } kind = Kind::Play;
        double time = 0;
        Voice voice = 0;
        AudioClipRef clip;  // Play
        float volume = 1;   // Play, Volume
        bool loop = false;  // Play
    };

    // The play-state rule shared by every mixer that cannot hear its voices end.
    static bool PlaysAt(const AudioClip* clip, bool loop, double startTime, double now);

    std::string Name() const override { return "headless"; }
    Voice AcquireVoice() override;
    void ReleaseVoice(Voice v) override;
    void Play(Voice v, const AudioClipRef& clip, float volume, bool loop, double now) override;
    void Stop(Voice v) override;
    void SetVolume(Voice v, float volume) override;
    bool IsPlaying(Voice v, double now) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    void BeginStep(double now) override { now_ = now; }

    // Keeps every Play, Stop and volume change from now on (off by default: a long run
    // would pile them up).
    void KeepTimeline(bool keep) { keepTimeline_ = keep; }
    const std::vector<Event>& Timeline() const { return timeline_; }

    // For tests: what a voice was last told (null for an unknown or released voice), how
    // many voices are held, how many clips were started in all.
    const VoiceState* Find(Voice v) const;
    size_t VoiceCount() const { return voices_.size(); }
    std::uint64_t TotalPlays() const { return totalPlays_; }
    bool Paused() const { return paused_; }

private:
    std::unordered_map<Voice, VoiceState> voices_;
    Voice nextVoice_ = 1;
    std::uint64_t totalPlays_ = 0;
    bool paused_ = false;
    double now_ = 0;
    bool keepTimeline_ = false;
    std::vector<Event> timeline_;
};

}  // namespace engine
