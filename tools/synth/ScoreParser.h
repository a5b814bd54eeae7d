// SPDX-License-Identifier: MIT
#pragma once
#include "Score.h"
#include "SourceText.h"

namespace synth {

// Reads the score language (see content-src/sounds/README.md), loading instrument patches
// relative to the score. Throws SynthError naming the file and line of the first fault.
class ScoreParser {
public:
    static Score Parse(const SourceText& source);
};

}  // namespace synth
