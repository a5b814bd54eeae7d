// SPDX-License-Identifier: MIT
#include "EffectRenderer.h"

#include <algorithm>
#include <cmath>

#include "Levels.h"
#include "Random.h"
#include "SynthError.h"
#include "VoiceRenderer.h"

namespace synth {

// Sums all voices of a patch into one silent buffer, then fades the end and scales the result. The
// buffer lasts until the latest voice end unless the patch gives a length. Scaling comes last so
// that the peak is measured on the faded audio.
Audio EffectRenderer::Render(const Patch& patch, const std::string& name) {
    double length = 0;
    for (const VoiceDesign& voice : patch.voices) length = std::max(length, VoiceRenderer::End(voice, {}));
    if (patch.length) length = *patch.length;

    Audio audio;
    audio.rate = patch.rate;
    audio.samples.assign(static_cast<std::size_t>(std::ceil(length * patch.rate)), 0.0);
    for (std::size_t i = 0; i < patch.voices.size(); ++i) {
        NoteContext note;
        // Mixing in the index gives each voice its own seed, repeatable from one render to the
        // next.
        note.seed = Random::Mix(patch.seed, i);
        VoiceRenderer::Render(patch.voices[i], note, patch.rate, audio.samples, 0);
    }
    Levels::FadeOut(audio.samples, static_cast<std::size_t>(std::lround(patch.fade * patch.rate)));

    const double peak = Levels::Peak(audio.samples);
    // Also keeps the division below away from zero.
    if (peak < 1e-6) throw SynthError(name + ": renders silence (every voice has no gain or no length)");
    Levels::Scale(audio.samples, Levels::FromDb(patch.peak) / peak);
    return audio;
}

}  // namespace synth
