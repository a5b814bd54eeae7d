// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Key.h"
#include "Patch.h"

namespace synth {

enum class TrackKind { Notes, Chords, Drums };

// One part of the arrangement: a melody, a bass line, chords or a drum kit.
struct Track {
    std::string name;
    TrackKind kind = TrackKind::Notes;
    std::string instrument;                 // notes and chords
    std::map<char, std::string> drums;      // drums: cell letter -> instrument
    double gain = 1;
    int low = 55;                           // chords: lowest note of the voicing (G3)
    int arp = 0;                            // chords: notes per beat when broken up; 0 strikes them
    double echoBeats = 0, echoFeedback = 0, echoMix = 0;
    double human = 0;                       // how much each note's loudness wanders, 0..1
};

// One step of a bar.
struct Cell {
    enum class Kind { Rest, Hold, Strike };
    Kind kind = Kind::Rest;
    std::vector<int> notes;  // MIDI notes struck (notes and chords)
    std::string hits;        // drum letters struck
    double velocity = 1;
};

using Bar = std::vector<Cell>;

struct Pattern {
    std::string name;
    int bars = 1;
    std::map<std::string, std::vector<Bar>> tracks;  // tracks left out are silent
};

// A piece of music as the score file describes it, with every name resolved.
struct Score {
    double tempo = 120;   // beats per minute
    int meter = 4;        // beats per bar
    Key key;
    double swing = 0;     // how late the second eighth of each beat comes, in beats
    int rate = 22050;
    double level = -20;   // RMS dBFS of the finished clip
    double ceiling = -3;  // the loudest a sample may be, dBFS
    bool loop = false;
    double tail = 2;      // seconds after the last bar (clips that do not loop)
    double fade = 0.5;    // seconds faded at the very end (clips that do not loop)
    std::uint64_t seed = 1;

    std::map<std::string, Patch> instruments;
    std::vector<Track> tracks;
    std::vector<Pattern> patterns;
    std::vector<std::size_t> song;  // indices into `patterns`

    double BeatSeconds() const { return 60.0 / tempo; }
    double BarSeconds() const { return meter * BeatSeconds(); }
};

}  // namespace synth
