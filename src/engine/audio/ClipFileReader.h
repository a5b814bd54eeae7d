// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads what a clip's play state needs (encoding, rate, channels, length) from the file's
// headers alone: the RIFF chunks of a WAV, the page headers of an Ogg stream. Nothing is
// decoded, so headless runs know clip lengths without any audio library.
class ClipFileReader {
public:
    // Thrown with a reason that names the fault in the file ("no data chunk", "truncated
    // Ogg page at byte 4096"); the caller adds the file's name.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Fills everything but `path`. Throws Error when the file is unreadable, neither WAV
    // nor Ogg, or broken.
    static AudioClip Read(const std::filesystem::path& file);
};

}  // namespace engine
