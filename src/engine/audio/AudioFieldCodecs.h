// SPDX-License-Identifier: MIT
#pragma once
// How sound clips are written in content files.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/content/FieldCodec.h"

namespace engine {

// "sounds/jump.wav": a WAV or Ogg file under the content root (its length is read while
// the file is prepared, so a missing or broken clip stops the load), or null.
template <>
struct FieldCodec<AudioClipRef> {
    static std::string Expected();
    static FieldSetter<AudioClipRef> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

}  // namespace engine
