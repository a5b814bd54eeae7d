// SPDX-License-Identifier: MIT
#include "engine/audio/ClipFileReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using Error = ClipFileReader::Error;

std::uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t Le64(const unsigned char* p) {
    return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

// A seekable view of the file that reports short reads instead of throwing.
class ByteFile {
public:
    explicit ByteFile(const std::filesystem::path& file) : in_(file, std::ios::binary) {
        if (!in_) throw Error("cannot be opened");
        in_.seekg(0, std::ios::end);
        size_ = static_cast<std::uint64_t>(in_.tellg());
    }
    std::uint64_t Size() const { return size_; }
    // Reads `n` bytes at `at`; false when the file ends first.
    bool ReadAt(std::uint64_t at, unsigned char* out, std::size_t n) {
        if (at > size_ || size_ - at < n) return false;
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(at));
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        if (!in_) throw Error("read error at byte " + std::to_string(at));
        return true;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// --- WAV -----------------------------------------------------------------------------

struct WavFormat {
    std::uint32_t tag = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0;
};

// Formats whose frames all have the size of one block; for the others (ADPCM and the
// like) the "fact" chunk gives the frame count.
bool HasFixedFrames(std::uint32_t tag) {
    return tag == 1 || tag == 3 || tag == 6 || tag == 7 || tag == 0xFFFE;
}

AudioClip ReadWav(ByteFile& f) {
    WavFormat fmt;
    bool haveFmt = false, haveData = false, haveFact = false;
    std::uint64_t dataBytes = 0, factFrames = 0;
    std::uint64_t at = 12;
    unsigned char head[8];
    while (f.ReadAt(at, head, sizeof head)) {
        const std::uint64_t size = Le32(head + 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t available = f.Size() - body;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char b[16];
            if (size < 16 || !f.ReadAt(body, b, sizeof b)) throw Error("broken fmt chunk");
            fmt = {Le16(b), Le16(b + 2), Le32(b + 4), Le32(b + 8), Le16(b + 12)};
            haveFmt = true;
        } else if (std::memcmp(head, "fact", 4) == 0) {
            unsigned char b[4];
            if (size >= 4 && f.ReadAt(body, b, sizeof b)) factFrames = Le32(b), haveFact = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // A writer that streamed the file may leave the size too large (or 0xFFFFFFFF):
            // only the bytes that are there will play.
            dataBytes = std::min(size, available);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFmt) throw Error("WAV file without a fmt chunk");
    if (!haveData) throw Error("WAV file without a data chunk");
    if (fmt.channels == 0 || fmt.rate == 0 || fmt.blockAlign == 0)
        throw Error("WAV fmt chunk gives " + std::to_string(fmt.channels) + " channels at " +
                    std::to_string(fmt.rate) + " Hz, block size " + std::to_string(fmt.blockAlign));
    AudioClip clip;
    clip.encoding = AudioClip::Encoding::Wav;
    clip.sampleRate = static_cast<int>(fmt.rate);
    clip.channels = static_cast<int>(fmt.channels);
    if (HasFixedFrames(fmt.tag)) clip.frames = dataBytes / fmt.blockAlign;
    else if (haveFact) clip.frames = factFrames;
    else if (fmt.byteRate) clip.frames = dataBytes * fmt.rate / fmt.byteRate;
    else throw Error("compressed WAV (format " + std::to_string(fmt.tag) + ") without a length");
    return clip;
}

// --- Ogg -----------------------------------------------------------------------------

struct OggPage {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::uint64_t body = 0;      // offset of the page's data
    std::uint64_t bodySize = 0;
    std::uint32_t firstPacketSize = 0;  // up to the first lacing value below 255
};

constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};  // no packet ends on the page
constexpr std::uint8_t kEndOfStream = 4;

OggPage ReadPageHeader(ByteFile& f, std::uint64_t at) {
    unsigned char h[27];
    if (!f.ReadAt(at, h, sizeof h)) throw Error("truncated Ogg page at byte " + std::to_string(at));
    if (std::memcmp(h, "OggS", 4) != 0 || h[4] != 0)
        throw Error("broken Ogg stream: no page starts at byte " + std::to_string(at));
    OggPage p;
    p.flags = h[5];
    p.granule = Le64(h + 6);
    p.serial = Le32(h + 14);
    std::array<unsigned char, 255> lacing{};
    if (!f.ReadAt(at + 27, lacing.data(), h[26])) throw Error("truncated Ogg page at byte " + std::to_string(at));
    bool firstDone = false;
    for (int i = 0; i < h[26]; ++i) {
        p.bodySize += lacing[i];
        if (!firstDone) p.firstPacketSize += lacing[i];
        firstDone = firstDone || lacing[i] < 255;
    }
    p.body = at + 27 + h[26];
    if (f.Size() - p.body < p.bodySize) throw Error("truncated Ogg page at byte " + std::to_string(at));
    return p;
}

// The identification header, the first packet of the stream, names the codec.
AudioClip ReadOggIdentification(ByteFile& f, const OggPage& first) {
    unsigned char id[19] = {};
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(first.firstPacketSize, sizeof id));
    f.ReadAt(first.body, id, n);
    AudioClip clip;
    if (n >= 16 && std::memcmp(id, "\x01vorbis", 7) == 0) {
        clip.encoding = AudioClip::Encoding::OggVorbis;
        clip.channels = id[11];
        clip.sampleRate = static_cast<int>(Le32(id + 12));
    } else if (n >= 19 && std::memcmp(id, "OpusHead", 8) == 0) {
        clip.encoding = AudioClip::Encoding::OggOpus;
        clip.channels = id[9];
        clip.sampleRate = 48000;  // Opus granules always count 48 kHz samples
        clip.frames = Le16(id + 10);  // pre-skip, taken off the end position below
    } else {
        throw Error("Ogg stream is neither Vorbis nor Opus");
    }
    if (clip.channels == 0 || clip.sampleRate == 0) throw Error("Ogg identification header without channels or rate");
    return clip;
}

// The length is the granule position of the stream's last page: the number of samples
// played by its end. Only page headers are read.
AudioClip ReadOgg(ByteFile& f) {
    OggPage page = ReadPageHeader(f, 0);
    AudioClip clip = ReadOggIdentification(f, page);
    const std::uint64_t preSkip = clip.encoding == AudioClip::Encoding::OggOpus ? clip.frames : 0;
    const std::uint32_t serial = page.serial;
    std::uint64_t last = 0;
    for (std::uint64_t at = 0;;) {
        page = ReadPageHeader(f, at);
        if (page.serial == serial && page.granule != kNoGranule) last = page.granule;
        if (page.serial == serial && (page.flags & kEndOfStream)) break;
        at = page.body + page.bodySize;
        if (at >= f.Size()) break;
    }
    clip.frames = last > preSkip ? last - preSkip : 0;
    return clip;
}

}  // namespace

AudioClip ClipFileReader::Read(const std::filesystem::path& file) {
    ByteFile f(file);
    unsigned char magic[12] = {};
    f.ReadAt(0, magic, static_cast<std::size_t>(std::min<std::uint64_t>(f.Size(), sizeof magic)));
    AudioClip clip;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) clip = ReadWav(f);
    else if (std::memcmp(magic, "OggS", 4) == 0) clip = ReadOgg(f);
    else throw Error("neither a WAV (RIFF/WAVE) nor an Ogg file");
    clip.file = file;
    clip.length = static_cast<double>(clip.frames) / clip.sampleRate;
    return clip;
}

}  // namespace engine
