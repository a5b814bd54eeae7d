// SPDX-License-Identifier: MIT
#include "Sequencer.h"

#include <cmath>

#include "Pitch.h"
#include "Random.h"

namespace synth {
namespace {

// Turns a score into note events timed in seconds. Run walks the song with a running bar offset;
// PlayTrack turns cells into times and keeps one strike open until the next strike, rest or end of
// the pattern; Close then emits its notes, together or one by one when arp is set. Emit applies
// the swing last, so the code before it works in straight time. Events come out by pattern and
// track, not sorted by time, and point at patches inside the score, which must outlive them.
class Builder {
public:
    explicit Builder(const Score& score) : score_(score), counters_(score.tracks.size(), 0) {}

    std::vector<NoteEvent> Run() {
        double barOffset = 0;
        for (std::size_t index : score_.song) {
            const Pattern& pattern = score_.patterns[index];
            for (std::size_t t = 0; t < score_.tracks.size(); ++t) {
                const auto bars = pattern.tracks.find(score_.tracks[t].name);
                if (bars != pattern.tracks.end()) PlayTrack(t, bars->second, barOffset);
            }
            barOffset += pattern.bars;
        }
        return events_;
    }

private:
    struct Sounding {
        bool active = false;
        double start = 0;
        std::vector<int> notes;
        double velocity = 1;
    };

    void PlayTrack(std::size_t t, const std::vector<Bar>& bars, double barOffset) {
        const double bar = score_.BarSeconds();
        Sounding sounding;
        for (std::size_t b = 0; b < bars.size(); ++b) {
            const double n = static_cast<double>(bars[b].size());
            for (std::size_t i = 0; i < bars[b].size(); ++i) {
                const Cell& cell = bars[b][i];
                // At 120 beats per minute and 4 beats a bar lasts 2 seconds, so with barOffset 1,
                // i = 2 of 8 steps in the first bar runs from 2.5 to 2.75.
                const double from = (barOffset + b + i / n) * bar;
                const double to = (barOffset + b + (i + 1) / n) * bar;
                // A hold leaves the open strike alone, so the note lasts until a later cell closes
                // it.
                if (cell.kind == Cell::Kind::Hold) continue;
                Close(t, sounding, from);
                if (cell.kind == Cell::Kind::Rest) continue;
                if (score_.tracks[t].kind == TrackKind::Drums) {
                    for (char hit : cell.hits) {
                        // A drum hit is emitted at once, one step long, with 0 as its frequency.
                        Emit(t, &score_.instruments.at(score_.tracks[t].drums.at(hit)), from, to, 0, cell.velocity);
                    }
                } else {
                    sounding = {true, from, cell.notes, cell.velocity};
                }
            }
        }
        Close(t, sounding, (barOffset + static_cast<double>(bars.size())) * bar);
    }

    void Close(std::size_t t, Sounding& sounding, double end) {
        if (!sounding.active) return;
        sounding.active = false;
        const Track& track = score_.tracks[t];
        const Patch* patch = &score_.instruments.at(track.instrument);
        if (track.arp > 0) {
            const double step = score_.BeatSeconds() / track.arp;
            // The margin keeps rounding from adding a sliver of a note at the end. With a beat of
            // 0.5 seconds and arp 4, a chord of 1 second gives 8 notes, cycling through the
            // voicing.
            for (int k = 0; sounding.start + k * step < end - 1e-9; ++k) {
                const double from = sounding.start + k * step;
                const int note = sounding.notes[static_cast<std::size_t>(k) % sounding.notes.size()];
                Emit(t, patch, from, std::min(end, from + step), Pitch::Frequency(note), sounding.velocity);
            }
            return;
        }
        for (int note : sounding.notes) Emit(t, patch, sounding.start, end, Pitch::Frequency(note), sounding.velocity);
    }

    void Emit(std::size_t t, const Patch* patch, double start, double end, double hz, double velocity) {
        NoteEvent event;
        event.track = t;
        event.patch = patch;
        event.start = Swing(start);
        event.end = Swing(end);
        event.hz = hz;
        // The counter runs through the whole song, so a repeated pattern gets new seeds, while the
        // same score gives the same ones on each run.
        event.seed = Random::Mix(Random::Mix(score_.seed, t), counters_[t]++);
        Random wander(Random::Mix(event.seed, 1));
        event.velocity = velocity * (1 + score_.tracks[t].human * wander.Signed());
        events_.push_back(event);
    }

    // Moves the second half of every beat later by `swing` beats, squeezing it to fit.
    double Swing(double seconds) const {
        if (score_.swing <= 0) return seconds;
        const double beats = seconds / score_.BeatSeconds();
        const double whole = std::floor(beats);
        const double phase = beats - whole;
        const double middle = 0.5 + score_.swing;
        // With swing 0.1 the middle is 0.6: phase 0.25 goes to 0.3, 0.5 to 0.6 and 0.75 to 0.8,
        // while 0 stays in place.
        const double moved = phase < 0.5 ? phase * middle / 0.5 : middle + (phase - 0.5) * (1 - middle) / 0.5;
        return (whole + moved) * score_.BeatSeconds();
    }

    const Score& score_;
    std::vector<std::size_t> counters_;
    std::vector<NoteEvent> events_;
};

}  // namespace

std::vector<NoteEvent> Sequencer::Events(const Score& score) { return Builder(score).Run(); }

// Counts a pattern's bars once for each time the song plays it.
double Sequencer::Seconds(const Score& score) {
    int bars = 0;
    for (std::size_t index : score.song) bars += score.patterns[index].bars;
    return bars * score.BarSeconds();
}

}  // namespace synth
