// SPDX-License-Identifier: MIT
#pragma once
// How the render settings are written in content files.
#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/render/AnimationState.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/Sprite.h"

namespace engine {

// "sprites/door.svg": a path under the content root (its metadata is read while the file
// is prepared, so a missing or broken sprite stops the load), or null.
template <>
struct FieldCodec<SpriteRef> {
    static std::string Expected();
    static FieldSetter<SpriteRef> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// "LowEnd": the name of content/postprocess/LowEnd.json, or null.
template <>
struct FieldCodec<PostProcessProfileRef> {
    static std::string Expected();
    static FieldSetter<PostProcessProfileRef> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

// { "when": "move", "is": true, "frames": ["sprites/a.svg", ...], "fps": 8, "loop": true };
// "when" left out: the fallback state. "is" defaults to true, fps to 8, loop to true.
template <>
struct FieldCodec<AnimationState> {
    static std::string Expected();
    static FieldSetter<AnimationState> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

}  // namespace engine
