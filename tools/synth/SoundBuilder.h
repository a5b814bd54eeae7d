// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>

#include "Audio.h"

namespace synth {

// Renders one source file by its kind: ".patch" is an effect, ".score" a piece of music.
class SoundBuilder {
public:
    // Throws SynthError for an unknown kind or any fault in the source.
    static Audio Build(const std::filesystem::path& source);
    // The clip's file name: the source's name with ".wav".
    static std::filesystem::path OutputName(const std::filesystem::path& source);
};

}  // namespace synth
