// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "engine/audio/ClipFileReader.h"
#include "engine/audio/ClipResource.h"
#include "engine/core/ContentError.h"
#include "support/TempDir.h"

namespace {

using engine::AudioClip;
using engine::ClipFileReader;
using namespace audiotest;

// Checks how sound files are measured and then served by path. The reader tests write byte strings
// built in memory to a temporary file and compare the encoding, rate, channels and length read
// back, or the error text for damaged input. The cache test asks for clips relative to a content
// root: an unchanged file gives the same clip again, an edited one is read afresh, and a path that
// leads outside or to no sound file throws.
struct LengthCase {
    const char* name;
    std::string bytes;
    AudioClip::Encoding encoding;
    int rate;
    int channels;
    double seconds;
};

TEST(ClipFileReaderTest, LengthComesFromTheHeadersOfWavAndOgg) {
    const std::string oddList = Chunk("LIST", "INFOISFT\x03\0\0\0abc");  // odd size: padded
    // Length is frames over rate, whatever the channel count: 22050 stereo frames at 44100 Hz last
    // 0.5 s. For Ogg the last usable page position counts; ~0 marks a page on which no packet
    // ends. Opus positions run at 48 kHz, so (72312 - 312) / 48000 gives 1.5 s.
    const std::vector<LengthCase> cases = {
        {"mono 16-bit", WavBytes({.rate = 8000, .frames = 4000}), AudioClip::Encoding::Wav, 8000, 1, 0.5},
        {"stereo 16-bit", WavBytes({.rate = 44100, .channels = 2, .frames = 22050}), AudioClip::Encoding::Wav, 44100, 2, 0.5},
        {"8-bit", WavBytes({.rate = 22050, .bits = 8, .frames = 2205}), AudioClip::Encoding::Wav, 22050, 1, 0.1},
        {"extra chunk before data", WavBytes({.frames = 800, .chunkBeforeData = oddList}), AudioClip::Encoding::Wav, 8000, 1, 0.1},
        {"data length left unset by a streaming writer", WavBytes({.frames = 1600, .oversizedDataLength = true}),
         AudioClip::Encoding::Wav, 8000, 1, 0.2},
        {"vorbis", OggBytes(VorbisIdentification(44100, 2), {22050, ~0ull, 44100}), AudioClip::Encoding::OggVorbis,
         44100, 2, 1.0},
        {"vorbis without its end-of-stream flag", OggBytes(VorbisIdentification(8000, 1), {2000, 4000}, false),
         AudioClip::Encoding::OggVorbis, 8000, 1, 0.5},
        {"opus takes off its pre-skip", OggBytes(OpusHead(312, 1), {24000 + 312, 72000 + 312}),
         AudioClip::Encoding::OggOpus, 48000, 1, 1.5},
    };
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name has no extension, so the encoding has to come from the bytes.
        const AudioClip clip = ClipFileReader::Read(dir.Write("clip", c.bytes));
        EXPECT_EQ(clip.encoding, c.encoding);
        EXPECT_EQ(clip.sampleRate, c.rate);
        EXPECT_EQ(clip.channels, c.channels);
        EXPECT_DOUBLE_EQ(clip.length, c.seconds);
    }
}

TEST(ClipFileReaderTest, BrokenFilesNameTheirFault) {
    const std::string wav = WavBytes({});
    std::string noData = wav.substr(0, 36);  // RIFF header and fmt chunk only
    std::string zeroRate = wav;
    // Bytes 24 to 27 hold the sample rate, low byte first. The default 8000 fits in the lower two,
    // so clearing those makes it 0.
    zeroRate[24] = zeroRate[25] = '\0';
    const std::string ogg = OggBytes(VorbisIdentification(44100, 2), {44100}, /*endOfStream=*/false);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "neither a WAV"},
        {"ID3\x03 an mp3 perhaps", "neither a WAV"},
        {noData, "without a data chunk"},
        {zeroRate, "0 Hz"},
        {ogg.substr(0, ogg.size() - 10), "truncated Ogg page"},
        {ogg.substr(0, 100) + "junk" + ogg.substr(100), "no page starts at byte"},
        {OggBytes("\x01theora-video-header", {10}), "neither Vorbis nor Opus"},
    };
    testsupport::TempDir dir;
    for (const auto& [bytes, fault] : cases) {
        SCOPED_TRACE(fault);
        try {
            ClipFileReader::Read(dir.Write("broken", bytes));
            ADD_FAILURE() << "read without error";
        } catch (const ClipFileReader::Error& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

TEST(ClipCacheTest, ServesClipsUnderTheRootOnceAndRereadsEditedFiles) {
    testsupport::TempDir dir;
    // The root is a subfolder so that outside.wav really exists beyond it, and is refused for its
    // place, not for being missing.
    const auto root = dir.Path() / "content";
    dir.Write("content/sounds/jump.wav", WavBytes({.frames = 800}));
    dir.Write("outside.wav", WavBytes({}));
    engine::ResourceCache<engine::AudioClip> cache{root};

    auto first = cache.Get("sounds/jump.wav");
    EXPECT_EQ(first->path, "sounds/jump.wav");
    EXPECT_DOUBLE_EQ(first->length, 0.1);
    EXPECT_EQ(cache.Get("sounds/jump.wav"), first);

    // The first clip is still held here, and must not keep the cache from seeing the edit: 2400
    // frames at 8000 Hz are 0.3 s.
    dir.Write("content/sounds/jump.wav", WavBytes({.frames = 2400}));
    EXPECT_DOUBLE_EQ(cache.Get("sounds/jump.wav")->length, 0.3);

    for (const char* bad : {"../outside.wav", "/etc/passwd", "sounds/missing.wav", "sounds"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(cache.Get(bad), engine::ContentError);
    }
    // The link's own path stays under the root, so only following it to its target shows that it
    // leads out.
    std::filesystem::create_symlink(dir.Path() / "outside.wav", root / "sounds/link.wav");
    try {
        cache.Get("sounds/link.wav");
        ADD_FAILURE() << "a link out of the content folder was followed";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "sounds/link.wav: the sound clip lies outside the content folder");
    }
}

}  // namespace
