// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

#include "Patch.h"
#include "SourceText.h"

namespace synth {

// Reads the patch language (see content-src/sounds/README.md). Throws SynthError naming the
// file and line of the first fault.
class PatchParser {
public:
    enum class Use { Effect, Instrument };

    static Patch Parse(const SourceText& source, Use use);
    // Only lines [first, last) of `source`: an instrument written inside a score.
    static Patch Parse(const SourceText& source, std::size_t first, std::size_t last, Use use);
};

}  // namespace synth
