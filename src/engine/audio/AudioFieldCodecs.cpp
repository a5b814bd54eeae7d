// SPDX-License-Identifier: MIT
#include "engine/audio/AudioFieldCodecs.h"

#include "engine/audio/ClipResource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ContentError.h"

namespace engine {

std::string FieldCodec<AudioClipRef>::Expected() { return "a sound clip path (\"sounds/NAME.wav\" or .ogg), or null"; }

FieldSetter<AudioClipRef> FieldCodec<AudioClipRef>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (v.is_null()) return codec::Store(AudioClipRef());
    if (!v.is_string()) ctx.FailExpected(Expected(), v);
    const std::string& path = v.get_ref<const std::string&>();
    ctx.ResourcePath(path);  // fails here, naming the place, for a path outside the root or a missing file
    try {
        return codec::Store(ctx.Loader().Cache<AudioClip>().Get(path));
    } catch (const ContentError& e) {
        ctx.Fail(e.what());
    }
}

}  // namespace engine
