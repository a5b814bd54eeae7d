// SPDX-License-Identifier: MIT
#include "engine/audio/HeadlessMixer.h"

#include <algorithm>

namespace engine {

namespace {
// The same slack as the engine's waits: fifteen frames of 1/30 s reach 0.5 s although
// their sum may round just below it.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// A null or zero-length clip does not count as playing, even when looped. The epsilon moves the
// end slightly forward: a 0.5 s clip started at 0 has already stopped at now = 0.4999999999.
bool HeadlessMixer::PlaysAt(const AudioClip* clip, bool loop, double startTime, double now) {
    if (!clip || clip->length <= 0) return false;
    return loop || now + kTimeEpsilon < startTime + clip->length;
}

Mixer::Voice HeadlessMixer::AcquireVoice() {
    // Numbers count up from 1 and are not handed out again after a release, so a stale number
    // cannot reach a newer voice.
    const Voice v = nextVoice_++;
    voices_[v] = VoiceState{};
    return v;
}

void HeadlessMixer::ReleaseVoice(Voice v) {
    // Recorded before the erase and just for a voice still held. The time is that of the last
    // BeginStep, as this call brings none.
    if (keepTimeline_ && voices_.count(v)) timeline_.push_back({Event::Kind::Stop, now_, v, nullptr, 0, false});
    voices_.erase(v);
}

void HeadlessMixer::Play(Voice v, const AudioClipRef& clip, float volume, bool loop, double now) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    VoiceState& s = it->second;
    s.clip = clip;
    s.startTime = now;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.loop = loop;
    s.playing = true;
    ++s.plays;
    ++totalPlays_;
    if (keepTimeline_) timeline_.push_back({Event::Kind::Play, now, v, clip, s.volume, loop});
}

void HeadlessMixer::Stop(Voice v) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    // Only the flag drops: clip, start time and play count stay readable through Find.
    it->second.playing = false;
    if (keepTimeline_) timeline_.push_back({Event::Kind::Stop, now_, v, nullptr, 0, false});
}

void HeadlessMixer::SetVolume(Voice v, float volume) {
    auto it = voices_.find(v);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (keepTimeline_) timeline_.push_back({Event::Kind::Volume, now_, v, nullptr, it->second.volume, false});
}

// The playing flag stays set when a clip runs out, so its end is worked out from the times at each
// query.
bool HeadlessMixer::IsPlaying(Voice v, double now) const {
    auto it = voices_.find(v);
    if (it == voices_.end() || !it->second.playing) return false;
    const VoiceState& s = it->second;
    return PlaysAt(s.clip.get(), s.loop, s.startTime, now);
}

const HeadlessMixer::VoiceState* HeadlessMixer::Find(Voice v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
