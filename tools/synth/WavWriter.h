// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Audio.h"

namespace synth {

// 16-bit PCM mono WAV, written the same way every time (no dither, no timestamps).
class WavWriter {
public:
    static std::vector<std::uint8_t> Encode(const Audio& audio);
    // Replaces `file` whole, or throws SynthError and leaves it as it was.
    static void Write(const std::filesystem::path& file, const Audio& audio);
    // Full scale is 32767 both ways; anything beyond is held there.
    static std::int16_t Quantise(double sample);
};

}  // namespace synth
