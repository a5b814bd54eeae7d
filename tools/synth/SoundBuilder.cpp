// SPDX-License-Identifier: MIT
#include "SoundBuilder.h"

#include "EffectRenderer.h"
#include "PatchParser.h"
#include "ScoreParser.h"
#include "ScoreRenderer.h"
#include "SourceText.h"

namespace synth {

// Chooses the parser and renderer from the source's extension and returns the finished audio. The
// match is exact and case-sensitive, so "hit.PATCH" ends in the error at the bottom.
Audio SoundBuilder::Build(const std::filesystem::path& source) {
    const std::string kind = source.extension().string();
    if (kind == ".patch") {
        const SourceText text = SourceText::FromFile(source);
        return EffectRenderer::Render(PatchParser::Parse(text, PatchParser::Use::Effect), text.Name());
    }
    if (kind == ".score") return ScoreRenderer::Render(ScoreParser::Parse(SourceText::FromFile(source)));
    throw SynthError(source.string() + ": not a sound source (expected .patch or .score)");
}

// Drops the folder and only the last extension: "sfx/a.b.patch" becomes "a.b.wav".
std::filesystem::path SoundBuilder::OutputName(const std::filesystem::path& source) {
    return source.stem().string() + ".wav";
}

}  // namespace synth
