#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/flow/FlowFixture.h"

namespace hazardstest {

// Levels with prize blocks and teleporters, an audio manager whose prize sound is counted
// and a log whose lines the test can read. The prize sound is one millisecond long, so a
// request in a later frame plays again and the play count is the count of requests.
class HazardsTest : public flowtest::FlowTest {
protected:
    static constexpr const char* kPrizeClip = "sounds/prize.wav";

    HazardsTest() {
        engine->GetLog().SetEcho(false);
        engine->GetLog().SetFile((dir / "log.txt").string());
    }

    // The audio manager, as an object of a scene (with a leading comma).
    std::string Audio() {
        dir.Write("sounds/music.wav", audiotest::WavBytes({.frames = 8000}));
        dir.Write(kPrizeClip, audiotest::WavBytes({.frames = 8}));
        return R"(, {"name": "Audio", "components": [{"type": "AudioMaster", "clips": ["sounds/music.wav"],
                     "marioClip": "sounds/prize.wav"}]})";
    }
    std::uint64_t PrizeSounds() { return Plays(kPrizeClip); }

    // How many lines of the log read `line`.
    int LogLines(const std::string& line) {
        std::ifstream in(dir / "log.txt");
        int n = 0;
        for (std::string l; std::getline(in, l);) n += l == line;
        return n;
    }

    engine::Ref<engine::SceneObject> Root(const std::string& name) {
        for (auto& o : engine->AllRootObjects())
            if (o->IsAlive() && o->name == name) return o->SelfRef();
        ADD_FAILURE() << "no root object " << name;
        return {};
    }
    static engine::Ref<engine::SceneObject> Child(engine::SceneObject& parent, const std::string& name) {
        for (auto& c : parent.Children())
            if (c->IsAlive() && c->name == name) return c->SelfRef();
        ADD_FAILURE() << "no child " << name << " of " << parent.name;
        return {};
    }
    static void MoveTo(engine::SceneObject& o, engine::Vec3 at) { o.transform.SetPosition(at); }
};

}  // namespace hazardstest
