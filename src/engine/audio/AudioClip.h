// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound file from content/ (WAV or Ogg), as far as play state needs to know it: its
// length. Sample data lives in the mixer that plays it; a headless run never decodes
// anything, yet knows exactly when a clip has ended.
struct AudioClip {
    enum class Encoding { Wav, OggVorbis, OggOpus };

    std::string path;            // as content names it: "sounds/jump.wav"
    std::filesystem::path file;  // that file on disk, under the content root
    Encoding encoding = Encoding::Wav;
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;    // samples per channel
    double length = 0;           // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
