// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/UIFixture.h"
#include "engine/ui/UILayout.h"
#include "game/flow/FlowFixture.h"
#include "game/hazards/RifleScope.h"
#include "game/hazards/Water.h"

namespace hazardstest {

// Levels with the hazards' objects, an audio manager whose shot, breath, prize and splat
// are counted, a log whose lines the test can read, a camera at the origin, and scripted
// pointers in screen pixels.
class HazardsTest : public flowtest::FlowTest {
protected:
    using Phase = engine::PointerInput::Phase;
    static constexpr const char* kShootClip = "sounds/shoot.wav";
    static constexpr const char* kBreathClip = "sounds/breath.wav";

    static constexpr const char* kPrizeClip = "sounds/prize.wav";

    HazardsTest() { SetUpEngine(); }
    ~HazardsTest() override { engine->RemoveSystem(&pointers); }
    void NewGame() {
        engine->RemoveSystem(&pointers);
        FlowTest::NewGame();
        SetUpEngine();
    }
    void SetUpEngine() {
        engine->AddSystem(&pointers);
        engine->GetLog().SetEcho(false);
        engine->GetLog().SetFile((dir / "log.txt").string());
    }

    // The audio manager as a further object of a level (leading comma), its shot and breath
    // `effectSeconds` long: short ones play again at every request of a later frame, long
    // ones show that a request while playing does not restart them.
    std::string Sounds(double effectSeconds = 0.001) {
        const auto frames = static_cast<std::uint32_t>(8000 * effectSeconds) + 1;
        dir.Write("sounds/music.wav", audiotest::WavBytes({.frames = 8000}));
        dir.Write("sounds/splat.wav", audiotest::WavBytes({.frames = 8}));
        dir.Write(kShootClip, audiotest::WavBytes({.frames = frames}));
        dir.Write(kBreathClip, audiotest::WavBytes({.frames = frames}));
        return R"(, {"name": "Audio", "components": [{"type": "AudioMaster", "clips": ["sounds/music.wav"],
                    "splatClip": "sounds/splat.wav", "shootClip": "sounds/shoot.wav",
                    "breathClip": "sounds/breath.wav"}]})";
    }
    std::uint64_t Shots() { return Plays(kShootClip); }

    // The audio manager with a prize sound one millisecond long (leading comma): a request
    // in a later frame plays again, so the play count is the count of requests.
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
    std::uint64_t Breaths() { return Plays(kBreathClip); }

    static std::string CameraObject() {
        return R"(, {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
    }

    engine::Vec2 ScreenSize() { return engine::GraphicsDevice::Of(*engine).ScreenSize(); }
    // The screen point (pixels, origin at the bottom left) of a world point.
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        return engine::Camera::Main(*engine)->WorldToScreenPoint(world, ScreenSize());
    }
    // Where a UI element's pivot lies on the screen (pixels, origin at the bottom left).
    engine::Vec2 ScreenPointOf(const engine::SceneObject& o) { return engine::ScreenPointOf(o, ScreenSize()); }
    // A pointer action at a screen point (origin at the bottom left), then one frame.
    void Pointer(Phase phase, engine::Vec2 at) {
        pointers.next.push_back({phase, 0, {at.x, ScreenSize().y - at.y}});
        Frames(1);
    }

    static engine::Ref<engine::SceneObject> Find(const engine::Engine& e, const std::string& name) {
        for (auto& root : e.AllRootObjects())
            if (auto found = Find(*root, name)) return found;
        return {};
    }
    static engine::Ref<engine::SceneObject> Find(engine::SceneObject& o, const std::string& name) {
        if (o.IsAlive() && o.name == name) return o.SelfRef();
        for (auto& child : o.Children())
            if (auto found = Find(*child, name)) return found;
        return {};
    }
    engine::Ref<engine::SceneObject> Find(const std::string& name) { return Find(*engine, name); }

    // Moves an object (and so its body) by game code, as a teleport.
    static void MoveTo(engine::SceneObject& o, float x, float y) { o.transform.SetPosition({x, y, 0}); }
    static void MoveTo(engine::SceneObject& o, engine::Vec3 at) { o.transform.SetPosition(at); }

    uitest::ScriptedPointers pointers;
};

}  // namespace hazardstest
