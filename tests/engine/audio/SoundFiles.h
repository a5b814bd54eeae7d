// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Tiny sound files written byte by byte, so that the tests own exactly what they read.
namespace audiotest {

inline void Put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
inline void Put64(std::string& s, std::uint64_t v) {
    Put32(s, static_cast<std::uint32_t>(v));
    Put32(s, static_cast<std::uint32_t>(v >> 32));
}

struct Wav {
    std::uint32_t rate = 8000;
    std::uint32_t channels = 1;
    std::uint32_t bits = 16;
    std::uint32_t frames = 800;
    std::string chunkBeforeData{};    // a whole extra chunk ("LIST" ...), placed after fmt
    bool oversizedDataLength = false;  // as a streaming writer leaves it: 0xFFFFFFFF
};

inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    Put32(s, static_cast<std::uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s += '\0';
    return s;
}

// A PCM WAV of silence; a 16-bit mono clip of `frames` at 8 kHz by default.
inline std::string WavBytes(const Wav& w) {
    const std::uint32_t block = w.channels * w.bits / 8;
    std::string fmt;
    Put16(fmt, 1);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * block);
    Put16(fmt, block);
    Put16(fmt, w.bits);
    std::string data = "data";
    Put32(data, w.oversizedDataLength ? 0xFFFFFFFFu : w.frames * block);
    data += std::string(w.frames * block, w.bits == 8 ? '\x80' : '\0');
    std::string body = "WAVE" + Chunk("fmt ", fmt) + w.chunkBeforeData + data;
    std::string s = "RIFF";
    Put32(s, static_cast<std::uint32_t>(body.size()));
    return s + body;
}

// One Ogg page holding whole packets (each under 255 bytes). The CRC is left 0: only the
// headers matter here.
inline std::string OggPage(std::uint8_t flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                           const std::vector<std::string>& packets) {
    std::string s = "OggS";
    s += '\0';
    s += static_cast<char>(flags);
    Put64(s, granule);
    Put32(s, serial);
    Put32(s, sequence);
    Put32(s, 0);
    s += static_cast<char>(packets.size());
    for (const auto& p : packets) s += static_cast<char>(p.size());
    for (const auto& p : packets) s += p;
    return s;
}

inline std::string VorbisIdentification(std::uint32_t rate, std::uint8_t channels) {
    std::string p = "\x01vorbis";
    Put32(p, 0);
    p += static_cast<char>(channels);
    Put32(p, rate);
    Put32(p, 0);
    Put32(p, 128000);
    Put32(p, 0);
    p += '\xB8';
    p += '\x01';
    return p;
}

inline std::string OpusHead(std::uint16_t preSkip, std::uint8_t channels) {
    std::string p = "OpusHead";
    p += '\x01';
    p += static_cast<char>(channels);
    Put16(p, preSkip);
    Put32(p, 48000);
    Put16(p, 0);
    p += '\0';
    return p;
}

// A stream whose audio pages end at the given granule positions; -1 (all bits set) is a
// page on which no packet ends. A second, unrelated stream is interleaved, and follows the
// end, to show that only the first one counts. `endOfStream` false leaves the flag off
// the last page, as a writer that was cut short does.
inline std::string OggBytes(const std::string& identification, const std::vector<std::uint64_t>& granules,
                            bool endOfStream = true) {
    constexpr std::uint32_t serial = 0x5EED;
    std::string s = OggPage(2, 0, serial, 0, {identification});
    s += OggPage(0, 0, serial, 1, {"\x03vorbis comments"});
    s += OggPage(2, 0, 0xBEEF, 0, {"another stream"});
    std::uint32_t seq = 2;
    for (size_t i = 0; i < granules.size(); ++i) {
        const bool last = i + 1 == granules.size();
        s += OggPage(last && endOfStream ? 4 : 0, granules[i], serial, seq++, {std::string(40, 'a')});
        s += OggPage(0, 999999999, 0xBEEF, seq, {"x"});
    }
    return s;
}

}  // namespace audiotest
