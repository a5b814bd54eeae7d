// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "Audio.h"
#include "Score.h"

namespace synth {

// Renders a score to one clip at the score's level. A looping score is played three times
// over and the middle pass kept, so notes and echoes still ringing at the end of the song
// sound again at its start, exactly as when the clip repeats.
class ScoreRenderer {
public:
    struct Stem {
        std::string track;
        Audio audio;
    };

    static Audio Render(const Score& score);
    // Each track on its own, at the level it has in the finished mix: for balancing parts.
    static std::vector<Stem> RenderStems(const Score& score);
};

}  // namespace synth
