// SPDX-License-Identifier: MIT
#include "game/hazards/ParallaxCodec.h"

namespace engine {

// Turns a layer's JSON into a setter in two stages: Parse checks the keys and collects a setter
// for each one it finds, and the function it returns later runs them on a ParallaxObject with a
// BuildContext. Expected words the failure for a value that is no object. A key left out adds no
// setter, so its field keeps what the object already holds.
std::string FieldCodec<game::ParallaxObject>::Expected() {
    return "a layer {\"objTransform\": \"#id\", \"speed\": number, \"minX\": number, \"maxX\": number, "
           "\"inverse\": true|false, \"randomMove\": true|false}";
}

FieldSetter<game::ParallaxObject> FieldCodec<game::ParallaxObject>::Parse(const nlohmann::json& v,
                                                                           PrepareContext& ctx) {
    if (!v.is_object()) ctx.FailExpected(Expected(), v);
    FieldSetter<Ref<SceneObject>> object;
    std::vector<FieldSetter<game::ParallaxObject>> sets;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        if (key == "objTransform") {
            if (it->is_null()) ctx.Fail("objTransform: a layer needs the object it moves");
            object = FieldCodec<Ref<SceneObject>>::Parse(*it, ctx);
        } else if (key == "speed" || key == "minX" || key == "maxX") {
            // The member pointer lets one branch serve three keys: "minX": -2 picks minX here, and
            // the setter below later writes -2 to o.minX.
            float game::ParallaxObject::*f = key == "speed"  ? &game::ParallaxObject::speed
                                             : key == "minX" ? &game::ParallaxObject::minX
                                                             : &game::ParallaxObject::maxX;
            auto set = FieldCodec<float>::Parse(*it, ctx);
            // Captured by value, because set and f are gone by the time the setter runs.
            sets.push_back([set, f](game::ParallaxObject& o, BuildContext& b) { set(o.*f, b); });
        } else if (key == "inverse" || key == "randomMove") {
            bool game::ParallaxObject::*f =
                key == "inverse" ? &game::ParallaxObject::inverse : &game::ParallaxObject::randomMove;
            auto set = FieldCodec<bool>::Parse(*it, ctx);
            sets.push_back([set, f](game::ParallaxObject& o, BuildContext& b) { set(o.*f, b); });
        } else {
            ctx.Fail("unknown key \"" + key + "\" in a layer (expected objTransform, speed, minX, maxX, inverse, randomMove)");
        }
    }
    // Tested after the loop, since only then is it certain that no key supplied it.
    if (!object) ctx.Fail("a layer needs \"objTransform\", the object it moves");
    return [object, sets](game::ParallaxObject& o, BuildContext& b) {
        object(o.objTransform, b);
        for (const auto& set : sets) set(o, b);
    };
}

}  // namespace engine
