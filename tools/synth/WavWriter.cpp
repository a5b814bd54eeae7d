// SPDX-License-Identifier: MIT
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "SynthError.h"

namespace synth {
namespace {

// Builds a complete WAV image in memory, then puts it on disk through a temporary neighbour. The
// Put helpers append fields low byte first, as RIFF requires, whatever the machine's own byte
// order. Encode writes the fixed 44-byte header and then the quantised samples, and Write calls it
// before touching the disk.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::int16_t WavWriter::Quantise(double sample) {
    // Clamping comes first so the result fits 16 bits: 1.5 gives 32767, -1 gives -32767 and 0.5
    // gives 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767));
}

std::vector<std::uint8_t> WavWriter::Encode(const Audio& audio) {
    const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(audio.rate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes, a size of
    // 236 and a file of 244.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    // The cast to unsigned keeps the two's complement bits, so -1 is stored as FF FF.
    for (double s : audio.samples) Put16(out, static_cast<std::uint16_t>(Quantise(s)));
    return out;
}

void WavWriter::Write(const std::filesystem::path& file, const Audio& audio) {
    // Written beside the clip and renamed over it, so a failed write never leaves half a file.
    const std::vector<std::uint8_t> bytes = Encode(audio);
    std::filesystem::path partial = file;
    // Appends to the name itself, giving "a.wav.partial" in the same folder, so the rename needn't
    // cross file systems.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw SynthError(file.string() + ": cannot be written");
        }
    }
    // The error_code overload lets a failed rename surface as a SynthError, the type main catches,
    // instead of a filesystem_error.
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) throw SynthError(file.string() + ": cannot be written (" + ec.message() + ")");
}

}  // namespace synth
