// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "Audio.h"
#include "Patch.h"

namespace synth {

// Renders an effect patch: every voice from its own start, then the end faded and the
// loudest sample set to the patch's peak.
class EffectRenderer {
public:
    // Throws SynthError when the patch renders silence.
    static Audio Render(const Patch& patch, const std::string& name);
};

}  // namespace synth
