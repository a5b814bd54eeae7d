// SPDX-License-Identifier: MIT
#pragma once
// What a headless run would have sounded like: the headless mixer's timeline of plays,
// stops and volumes, rendered from the real clips as SDL_mixer mixes them (every voice
// added, mono clips on both sides) and passed through the game's limiter, at 44.1 kHz
// stereo, game time 0 at sample 0. For tests of loudness and of gaps in the music.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/HeadlessMixer.h"
#include "engine/audio/PeakLimiter.h"

namespace testsupport {

// A clip decoded to mono or stereo floats at its own rate.
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved
    size_t Frames() const { return samples.size() / size_t(channels); }
};

inline Pcm DecodeWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](size_t at) { std::uint32_t v; std::memcpy(&v, data.data() + at, 4); return v; };
    auto u16 = [&](size_t at) { std::uint16_t v; std::memcpy(&v, data.data() + at, 2); return v; };
    Pcm pcm;
    int bits = 16;
    for (size_t at = 12; at + 8 <= data.size();) {
        const std::string id = data.substr(at, 4);
        const size_t size = u32(at + 4);
        if (id == "fmt ") {
            pcm.channels = u16(at + 10);
            pcm.rate = int(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data") {
            if (bits != 16) throw std::runtime_error(file.string() + ": only 16-bit WAV is decoded here");
            for (size_t i = 0; i + 1 < size && at + 8 + i + 1 < data.size(); i += 2) {
                std::int16_t s;
                std::memcpy(&s, data.data() + at + 8 + i, 2);
                pcm.samples.push_back(float(s) / 32768.0f);
            }
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

inline Pcm DecodeOgg(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) throw std::runtime_error(file.string() + ": not Ogg Vorbis");
    const vorbis_info* info = ov_info(&vf, -1);
    Pcm pcm;
    pcm.rate = int(info->rate);
    pcm.channels = info->channels;
    int section = 0;
    for (;;) {
        float** channels = nullptr;
        const long n = ov_read_float(&vf, &channels, 4096, &section);
        if (n <= 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(channels[c][i]);
    }
    ov_clear(&vf);
    return pcm;
}

class MixRecording {
public:
    static constexpr int kRate = 44100;

    // Renders the mix from game time 0 to `until`; `limited` false leaves out the limiter.
    MixRecording(const engine::HeadlessMixer& mixer, double until, bool limited = true) {
        const size_t frames = size_t(until * kRate);
        samples_.assign(frames * 2, 0.0f);
        std::map<engine::Mixer::Voice, std::vector<const engine::HeadlessMixer::Event*>> byVoice;
        for (const auto& e : mixer.Timeline()) byVoice[e.voice].push_back(&e);
        for (const auto& [voice, events] : byVoice) AddVoice(events, frames);
        if (!limited) return;
        engine::PeakLimiter limiter(kRate, 2);
        limiter.Process(samples_.data(), frames);
        // The limiter's output is late by its look-ahead: back in place.
        const size_t late = size_t(limiter.LatencyFrames()) * 2;
        samples_.erase(samples_.begin(), samples_.begin() + long(std::min(late, samples_.size())));
    }

    size_t Frames() const { return samples_.size() / 2; }
    // The highest peak in dBFS (-inf for silence).
    double PeakDb() const {
        float peak = 0;
        for (float s : samples_) peak = std::max(peak, std::fabs(s));
        return 20 * std::log10(double(peak));
    }
    // The longest stretch of digital silence (every sample below 16-bit's last step) between
    // game times `from` and `to`, in seconds.
    double LongestSilence(double from, double to) const {
        const size_t a = size_t(from * kRate), b = std::min(Frames(), size_t(to * kRate));
        size_t run = 0, longest = 0;
        for (size_t i = a; i < b; ++i) {
            const bool silent = std::fabs(samples_[2 * i]) < 1.0f / 32768 && std::fabs(samples_[2 * i + 1]) < 1.0f / 32768;
            run = silent ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return double(longest) / kRate;
    }

private:
    const Pcm& Decoded(const engine::AudioClip& clip) {
        auto it = pcm_.find(clip.file.string());
        if (it != pcm_.end()) return it->second;
        Pcm pcm = clip.encoding == engine::AudioClip::Encoding::Wav ? DecodeWav(clip.file) : DecodeOgg(clip.file);
        return pcm_.emplace(clip.file.string(), std::move(pcm)).first->second;
    }

    // One voice: from each play to the next event, its clip at its volume (linear
    // interpolation across the clip's own rate).
    void AddVoice(const std::vector<const engine::HeadlessMixer::Event*>& events, size_t frames) {
        const Pcm* pcm = nullptr;
        double start = 0;
        float volume = 0;
        bool loop = false, playing = false;
        for (size_t k = 0; k < events.size(); ++k) {
            const auto& e = *events[k];
            if (e.kind == engine::HeadlessMixer::Event::Kind::Play) {
                pcm = e.clip ? &Decoded(*e.clip) : nullptr;
                start = e.time;
                loop = e.loop;
                playing = pcm != nullptr;
            }
            if (e.kind == engine::HeadlessMixer::Event::Kind::Stop) playing = false;
            if (e.kind != engine::HeadlessMixer::Event::Kind::Stop) volume = e.volume;
            const double end = k + 1 < events.size() ? events[k + 1]->time : double(frames) / kRate;
            if (!playing || volume <= 0) continue;
            const size_t from = size_t(std::lround(e.time * kRate)), to = std::min(frames, size_t(std::lround(end * kRate)));
            for (size_t i = from; i < to; ++i) {
                double at = (double(i) / kRate - start) * pcm->rate;
                const size_t n = pcm->Frames();
                if (at < 0 || n < 2) continue;
                if (at >= double(n - 1)) {
                    if (!loop) break;
                    at = std::fmod(at, double(n));
                    if (at >= double(n - 1)) continue;
                }
                const size_t j = size_t(at);
                const float f = float(at - double(j));
                for (int c = 0; c < 2; ++c) {
                    const int src = std::min(c, pcm->channels - 1);
                    const float a = pcm->samples[j * size_t(pcm->channels) + size_t(src)];
                    const float b = pcm->samples[(j + 1) * size_t(pcm->channels) + size_t(src)];
                    samples_[2 * i + size_t(c)] += volume * (a + (b - a) * f);
                }
            }
        }
    }

    std::vector<float> samples_;
    std::map<std::string, Pcm> pcm_;
};

}  // namespace testsupport
