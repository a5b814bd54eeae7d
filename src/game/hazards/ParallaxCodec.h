// SPDX-License-Identifier: MIT
#pragma once
// How a background layer is written in content files:
//   { "objTransform": "#id", "speed": 1, "minX": -2, "maxX": 2, "inverse": false, "randomMove": false }
// objTransform is needed; speed defaults to 1, the rest to 0 and false.
#include "engine/content/FieldCodec.h"
#include "game/hazards/Parallax.h"

namespace engine {

template <>
struct FieldCodec<game::ParallaxObject> {
    static std::string Expected();
    static FieldSetter<game::ParallaxObject> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

}  // namespace engine
