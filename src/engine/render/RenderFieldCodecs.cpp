// SPDX-License-Identifier: MIT
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ContentError.h"
#include "engine/render/SpriteResource.h"

namespace engine {

namespace {

// Turns JSON values in content files into the sprite, profile and animation settings of the render
// components. Each Parse checks the value's type, loads whatever it names straight away, and wraps
// the result with codec::Store as the setter to return. Bad input ends in ctx.Fail or
// ctx.FailExpected, which must not return, because the code after them relies on the check having
// passed. LoadSprite is shared by the sprite field and by animation frames.
SpriteRef LoadSprite(const nlohmann::json& v, PrepareContext& ctx, const std::string& what) {
    if (!v.is_string()) ctx.FailExpected(what, v);
    const std::string& path = v.get_ref<const std::string&>();
    ctx.ResourcePath(path);  // fails here, naming the place, for a path outside the root or a missing file
    try {
        return ctx.Loader().Cache<Sprite>().Get(path);
    } catch (const ContentError& e) {
        ctx.Fail(e.what());
    }
}

}  // namespace

std::string FieldCodec<SpriteRef>::Expected() { return "a sprite path (\"sprites/NAME.svg\" or .png), or null"; }

FieldSetter<SpriteRef> FieldCodec<SpriteRef>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    // Null stores an empty reference and never reaches LoadSprite, which accepts strings only.
    if (v.is_null()) return codec::Store(SpriteRef());
    return codec::Store(LoadSprite(v, ctx, Expected()));
}

std::string FieldCodec<PostProcessProfileRef>::Expected() {
    return "the name of a post-processing profile (content/postprocess/NAME.json), or null";
}

FieldSetter<PostProcessProfileRef> FieldCodec<PostProcessProfileRef>::Parse(const nlohmann::json& v,
                                                                           PrepareContext& ctx) {
    if (v.is_null()) return codec::Store(PostProcessProfileRef());
    if (!v.is_string()) ctx.FailExpected(Expected(), v);
    // The message from Load already names the file, so it is handed to the context unchanged.
    try {
        return codec::Store(PostProcessProfile::Load(ctx.ContentRoot(), v.get_ref<const std::string&>()));
    } catch (const ContentError& e) {
        ctx.Fail(e.what());
    }
}

std::string FieldCodec<AnimationState>::Expected() {
    return "an animation state {\"when\": parameter, \"is\": true|false, \"frames\": [sprite paths], \"fps\": number}";
}

FieldSetter<AnimationState> FieldCodec<AnimationState>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (!v.is_object()) ctx.FailExpected(Expected(), v);
    // Starts from the defaults of AnimationState, so a key left out keeps its default. Only frames
    // is required, which is checked after the loop.
    AnimationState s;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& x = *it;
        if (key == "when") {
            if (!x.is_string()) ctx.Fail("when: expected a parameter name, got " + PrepareContext::Describe(x));
            s.parameter = x.get<std::string>();
        } else if (key == "is") {
            if (!x.is_boolean()) ctx.Fail("is: expected true or false, got " + PrepareContext::Describe(x));
            s.value = x.get<bool>();
        } else if (key == "fps") {
            // An fps of 0 is accepted; negatives and non-numbers are refused.
            if (!x.is_number() || !(x.get<float>() >= 0))
                ctx.Fail("fps: expected a number of frames per second, 0 or more, got " + PrepareContext::Describe(x));
            s.fps = x.get<float>();
        } else if (key == "loop") {
            if (!x.is_boolean()) ctx.Fail("loop: expected true or false, got " + PrepareContext::Describe(x));
            s.loop = x.get<bool>();
        } else if (key == "frames") {
            if (!x.is_array() || x.empty()) ctx.Fail("frames: expected an array of sprite paths, got " + PrepareContext::Describe(x));
            for (size_t i = 0; i < x.size(); ++i) {
                // Checked here as well as in LoadSprite so that the message can give the index, as
                // in "frames[2]". A null frame is refused too, unlike a null sprite field.
                if (!x[i].is_string())
                    ctx.Fail("frames[" + std::to_string(i) + "]: expected a sprite path, got " +
                             PrepareContext::Describe(x[i]));
                s.frames.push_back(LoadSprite(x[i], ctx, "a sprite path"));
            }
        } else {
            ctx.Fail("unknown key \"" + key + "\" in an animation state (expected when, is, frames, fps, loop)");
        }
    }
    // An empty array has already failed above, so this catches a state with no frames key at all.
    if (s.frames.empty()) ctx.Fail("an animation state needs \"frames\"");
    return codec::Store(std::move(s));
}

}  // namespace engine
