// SPDX-License-Identifier: MIT
// splatform_synth: renders the game's sound effects and music from their text sources.
//
//   splatform_synth [--out DIR] [--stems] SOURCE...
//
// Each SOURCE (.patch or .score) becomes DIR/NAME.wav (DIR defaults to the current folder);
// one line per clip reports its length and levels. --stems also reports each track of a
// score at its level in the mix (nothing more is written), for balancing the parts.
// Any fault stops the run with one line, "file:line: what", and exit code 1; every clip
// is either written whole or left as it was.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Levels.h"
#include "ScoreParser.h"
#include "ScoreRenderer.h"
#include "SourceText.h"
#include "SoundBuilder.h"
#include "SynthError.h"
#include "WavWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: splatform_synth [--out DIR] [--stems] SOURCE.patch|SOURCE.score...\n");
    return 2;
}

void Report(const std::string& name, const synth::Audio& audio) {
    std::printf("%-14s %6.2f s  %5d Hz  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(), audio.Seconds(), audio.rate,
                synth::Levels::ToDb(synth::Levels::Peak(audio.samples)),
                synth::Levels::ToDb(synth::Levels::Rms(audio.samples)));
    if (audio.limitedDb < -0.05) std::printf("  limiter %.1f dB", audio.limitedDb);
    std::printf("%s\n", audio.loop ? "  (loops)" : "");
}

void ReportStems(const std::filesystem::path& source) {
    const synth::Score score = synth::ScoreParser::Parse(synth::SourceText::FromFile(source));
    for (const auto& stem : synth::ScoreRenderer::RenderStems(score)) Report("  " + stem.track, stem.audio);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = ".";
    bool stems = false;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (arg == "--stems") stems = true;
        else if (arg.starts_with("-")) return Usage();
        else sources.emplace_back(arg);
    }
    if (sources.empty()) return Usage();
    try {
        for (const auto& source : sources) {
            const synth::Audio audio = synth::SoundBuilder::Build(source);
            const std::filesystem::path file = out / synth::SoundBuilder::OutputName(source);
            synth::WavWriter::Write(file, audio);
            Report(file.filename().string(), audio);
            if (stems && source.extension() == ".score") ReportStems(source);
        }
    } catch (const synth::SynthError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
