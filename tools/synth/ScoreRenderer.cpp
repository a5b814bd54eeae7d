// SPDX-License-Identifier: MIT
#include "ScoreRenderer.h"

#include <algorithm>
#include <cmath>

#include "Echo.h"
#include "Levels.h"
#include "Limiter.h"
#include "Random.h"
#include "Sequencer.h"
#include "VoiceRenderer.h"

namespace synth {
namespace {

void RenderEvent(const NoteEvent& event, int rate, std::vector<double>& out, std::ptrdiff_t shift) {
    const auto start = static_cast<std::ptrdiff_t>(std::lround(event.start * rate)) + shift;
    for (std::size_t v = 0; v < event.patch->voices.size(); ++v) {
        NoteContext note;
        note.hz = event.hz;
        note.gate = event.end - event.start;
        note.velocity = event.velocity;
        note.seed = Random::Mix(event.seed, v);
        VoiceRenderer::Render(event.patch->voices[v], note, rate, out, start);
    }
}

// Renders the parts and sums them; the master bus steps shared by the mix and its stems
// are in Finish.
class Mixer {
public:
    explicit Mixer(const Score& score)
        : score_(score),
          events_(Sequencer::Events(score)),
          songSamples_(static_cast<std::size_t>(std::lround(Sequencer::Seconds(score) * score.rate))),
          total_(score.loop ? 3 * songSamples_
                            : songSamples_ + static_cast<std::size_t>(std::lround(score.tail * score.rate))) {}

    std::vector<double> Part(std::size_t t) const {
        const Track& track = score_.tracks[t];
        std::vector<double> part(total_, 0.0);
        const int passes = score_.loop ? 3 : 1;
        for (const NoteEvent& event : events_) {
            if (event.track != t) continue;
            for (int pass = 0; pass < passes; ++pass) {
                RenderEvent(event, score_.rate, part, static_cast<std::ptrdiff_t>(pass * songSamples_));
            }
        }
        const auto delay = static_cast<std::size_t>(std::lround(track.echoBeats * score_.BeatSeconds() * score_.rate));
        Echo::Apply(part, delay, track.echoFeedback, track.echoMix, score_.rate);
        Levels::Scale(part, track.gain);
        return part;
    }

    std::size_t Total() const { return total_; }

    // The finished clip from the summed parts: brought to the score's level, its peaks
    // limited to the ceiling, then the middle pass of a loop or the song and its tail
    // faded at the end. The limiter runs over all three passes of a loop so that its
    // state at the end of the kept pass matches its state at the start.
    Audio Master(std::vector<double> mix) const {
        Levels::BlockDc(mix, score_.rate);
        Levels::Scale(mix, LevelGain(mix));
        const double limited = Limiter::Apply(mix, score_.rate, Levels::FromDb(score_.ceiling));
        Audio audio = Cut(std::move(mix));
        audio.limitedDb = limited;
        return audio;
    }

    // One part as it sits in the finished mix (before the limiter): for balancing.
    Audio Stem(std::vector<double> part, double gain) const {
        Levels::BlockDc(part, score_.rate);
        Levels::Scale(part, gain);
        return Cut(std::move(part));
    }

    // The gain that brings the (DC-free) mix to the score's RMS level.
    double LevelGain(const std::vector<double>& mix) const {
        const auto from = mix.begin() + static_cast<std::ptrdiff_t>(score_.loop ? songSamples_ : 0);
        const auto to = score_.loop ? from + static_cast<std::ptrdiff_t>(songSamples_) : mix.end();
        const double rms = Levels::Rms(std::vector<double>(from, to));
        return rms > 0 ? Levels::FromDb(score_.level) / rms : 1;
    }

    std::vector<double> DcFree(std::vector<double> mix) const {
        Levels::BlockDc(mix, score_.rate);
        return mix;
    }

private:
    Audio Cut(std::vector<double> mix) const {
        Audio audio;
        audio.rate = score_.rate;
        audio.loop = score_.loop;
        if (score_.loop) {
            audio.samples.assign(mix.begin() + static_cast<std::ptrdiff_t>(songSamples_),
                                 mix.begin() + static_cast<std::ptrdiff_t>(2 * songSamples_));
        } else {
            audio.samples = std::move(mix);
            Levels::FadeOut(audio.samples, static_cast<std::size_t>(std::lround(score_.fade * score_.rate)));
        }
        return audio;
    }

    const Score& score_;
    std::vector<NoteEvent> events_;
    std::size_t songSamples_;
    std::size_t total_;
};

}  // namespace

Audio ScoreRenderer::Render(const Score& score) {
    const Mixer mixer(score);
    std::vector<double> mix(mixer.Total(), 0.0);
    for (std::size_t t = 0; t < score.tracks.size(); ++t) {
        const std::vector<double> part = mixer.Part(t);
        for (std::size_t i = 0; i < part.size(); ++i) mix[i] += part[i];
    }
    return mixer.Master(std::move(mix));
}

std::vector<ScoreRenderer::Stem> ScoreRenderer::RenderStems(const Score& score) {
    const Mixer mixer(score);
    std::vector<double> mix(mixer.Total(), 0.0);
    std::vector<std::vector<double>> parts;
    for (std::size_t t = 0; t < score.tracks.size(); ++t) {
        parts.push_back(mixer.Part(t));
        for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += parts.back()[i];
    }
    const double gain = mixer.LevelGain(mixer.DcFree(std::move(mix)));
    std::vector<Stem> stems;
    for (std::size_t t = 0; t < score.tracks.size(); ++t) {
        stems.push_back({score.tracks[t].name, mixer.Stem(std::move(parts[t]), gain)});
    }
    return stems;
}

}  // namespace synth
