// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/flow/FlowFixture.h"
#include "game/tiles/Door.h"

namespace tilestest {

// Scenes of buttons, doors and tiles, with an audio manager whose button and door sounds
// are counted. Both effects are one millisecond long, so a request in a later frame plays
// again and the play counts are the requests, at most one a frame.
class TilesTest : public flowtest::FlowTest {
protected:
    static constexpr const char* kButtonClip = "sounds/button.wav";
    static constexpr const char* kPlatformClip = "sounds/platform.wav";

    // The audio manager, as the first object of a scene.
    std::string Audio() {
        dir.Write("sounds/music.wav", audiotest::WavBytes({.frames = 8000}));
        dir.Write(kButtonClip, audiotest::WavBytes({.frames = 8}));
        dir.Write(kPlatformClip, audiotest::WavBytes({.frames = 8}));
        return R"({"name": "Audio", "components": [{"type": "AudioMaster", "clips": ["sounds/music.wav"],
                   "buttonClip": "sounds/button.wav", "platformClip": "sounds/platform.wav"}]})";
    }
    std::uint64_t ButtonSounds() { return Plays(kButtonClip); }
    std::uint64_t DoorSounds() { return Plays(kPlatformClip); }

    // Scene `name`: the audio manager, then `objects` (JSON objects), in this order.
    void WriteObjects(const std::string& name, const std::vector<std::string>& objects) {
        std::string list = Audio();
        for (const std::string& o : objects) list += ",\n" + o;
        WriteScene(name, R"({"objects": [)" + list + "]}");
    }
    static std::string Json(bool b) { return b ? "true" : "false"; }

    // A door object `name` (id the same) with `n` stage children "<name> 0".. whose ids are
    // "<name>0"..; only stage `shown` is active (none when out of range).
    static std::string DoorObject(const std::string& name, int n, int shown = 0,
                                  const std::string& position = "[0, 5]") {
        std::string stages, ids;
        for (int i = 0; i < n; ++i) {
            const std::string id = name + std::to_string(i);
            stages += std::string(i ? ", " : "") + R"({"name": ")" + name + " " + std::to_string(i) + R"(", "id": ")" +
                      id + R"(", "active": )" + Json(i == shown) + "}";
            ids += std::string(i ? ", " : "") + "\"#" + id + "\"";
        }
        return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "position": )" + position +
               R"(, "components": [{"type": "Door", "doors": [)" + ids + R"(]}], "children": [)" + stages + "]}";
    }

    engine::Ref<engine::SceneObject> Root(const std::string& name) {
        for (auto& o : engine->AllRootObjects())
            if (o->IsAlive() && o->name == name) return o->SelfRef();
        ADD_FAILURE() << "no root object " << name;
        return {};
    }
    template <class T>
    engine::Ref<T> Get(const std::string& rootName) {
        auto obj = Root(rootName);
        return obj ? obj->GetComponent<T>() : engine::Ref<T>();
    }

    // The door's stages as they show: '#' active, '.' not, first stage first.
    static std::string Look(const game::Door& door) {
        std::string s;
        for (auto& stage : door.doors) s += stage->ActiveSelf() ? '#' : '.';
        return s;
    }

    // Moves an object (and so its body) by game code, as a teleport.
    static void MoveTo(engine::SceneObject& o, float x, float y) { o.transform.SetPosition({x, y, 0}); }
};

}  // namespace tilestest
