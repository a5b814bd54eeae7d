// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// A look laid over the camera's picture: a vignette (darkened edges) and a colour tint
// that multiplies every pixel. A data file, content/postprocess/NAME.json:
//   { "vignette": { "intensity": 0.35, "smoothness": 0.4, "color": [0.17, 0.18, 0.26, 1] },
//     "tint": [1, 0.97, 0.92, 1] }
// Every key is optional; a missing one leaves the effect off.
struct PostProcessProfile {
    std::string name;
    float vignetteIntensity = 0;  // 0..1: the alpha of the vignette at the corners
    float vignetteSmoothness = 0.4f;  // 0..1: how far in from the edges the darkening reaches
    Color vignetteColor{0, 0, 0, 1};
    Color tint{1, 1, 1, 1};

    bool HasVignette() const { return vignetteIntensity > 0; }
    bool HasTint() const { return !(tint == Color{1, 1, 1, 1}); }

    // Reads content/postprocess/NAME.json under `contentRoot`. Throws ContentError naming
    // the file and the key at fault.
    static std::shared_ptr<const PostProcessProfile> Load(const std::filesystem::path& contentRoot,
                                                          std::string_view name);
};
using PostProcessProfileRef = std::shared_ptr<const PostProcessProfile>;

}  // namespace engine
