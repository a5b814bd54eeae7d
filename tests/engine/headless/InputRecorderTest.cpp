// SPDX-License-Identifier: MIT
// A recording must replay what the player did: the game reads the same keys, and the same
// "went down this frame" edges, from the file as it read from the devices.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/InputRecorder.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/setup/DefaultServices.h"
#include "support/TempDir.h"

namespace {

// Feeds key changes in the frame's input step, before the recorder, as the window's
// event pump does; several changes may come between two frames.
class ScriptedKeys : public engine::EngineSystem {
public:
    ScriptedKeys() : EngineSystem(engine::SystemPhase::InputSource) {}
    std::vector<std::pair<engine::Key, bool>> next;
    void OnInput(engine::Engine& e) override {
        for (auto [key, held] : next) e.GetInput().SetKey(key, held);
        next.clear();
    }
};

// What the game sees of Space over the frames: held, and whether it went down.
struct Seen {
    bool held, down;
    bool operator==(const Seen&) const = default;
};

class SpaceWatcher : public engine::EngineSystem {
public:
    SpaceWatcher() : EngineSystem(engine::SystemPhase::Simulation) {}
    std::vector<Seen> frames;
    void OnRender(engine::Engine& e) override {
        frames.push_back({e.GetInput().GetKey(engine::Key::Space), e.GetInput().GetKeyDown(engine::Key::Space)});
    }
};

}  // namespace

TEST(InputRecorder, ARecordingReplaysEveryKeyEdgeTheGameSaw) {
    testsupport::TempDir dir;
    const std::string file = (dir.Path() / "played.replay").string();
    // Per frame: the key changes since the last one. Frame 1: a tap shorter than a frame;
    // frames 3 to 5: held across frames.
    const std::vector<std::vector<std::pair<engine::Key, bool>>> script = {
        {}, {{engine::Key::Space, true}, {engine::Key::Space, false}}, {}, {{engine::Key::Space, true}}, {},
        {{engine::Key::Space, false}}, {}};

    std::vector<Seen> live;
    {
        engine::Engine e(engine::DefaultServices(dir.Path()));
        ScriptedKeys keys;
        SpaceWatcher watch;
        auto recorder = std::make_unique<engine::InputRecorder>(file);
        e.AddSystem(&keys);
        e.AddSystem(recorder.get());
        e.AddSystem(&watch);
        for (const auto& changes : script) {
            keys.next = changes;
            e.RunFrame(1.0f / 30.0f);
        }
        live = watch.frames;
        e.RemoveSystem(&watch);
        e.RemoveSystem(recorder.get());
        e.RemoveSystem(&keys);
    }
    ASSERT_TRUE(live[1].down) << "the game saw the quick tap";

    engine::Engine e(engine::DefaultServices(dir.Path()));
    engine::ReplayInput replay(engine::LoadReplayFile(file));
    SpaceWatcher watch;
    e.AddSystem(&replay);
    e.AddSystem(&watch);
    for (size_t i = 0; i < script.size(); ++i) e.RunFrame(1.0f / 30.0f);
    e.RemoveSystem(&watch);
    e.RemoveSystem(&replay);
    EXPECT_EQ(watch.frames, live);
}

namespace {

// Feeds what a window's devices would between two frames: gamepad buttons and pointer
// actions, several per frame.
class ScriptedDevices : public engine::EngineSystem {
public:
    ScriptedDevices() : EngineSystem(engine::SystemPhase::InputSource) {}
    struct Step {
        std::vector<std::pair<std::string, bool>> buttons;  // gamepad
        std::vector<engine::PointerInput> pointers;
    };
    Step next;
    void OnInput(engine::Engine& e) override {
        for (auto& [name, held] : next.buttons) e.GetInput().SetButton(name, engine::Input::kGamepadSource, held);
        for (auto& p : next.pointers) e.GetInput().PendingPointers().push_back(p);
        next = {};
    }
};

// What the game sees per frame: Jump's edges and every pointer action with its position.
class DeviceWatcher : public engine::EngineSystem {
public:
    DeviceWatcher() : EngineSystem(engine::SystemPhase::Simulation) {}
    std::vector<std::string> frames;
    void OnRender(engine::Engine& e) override {
        const auto& in = e.GetInput();
        std::string seen = std::string(in.GetButtonDown("Jump") ? "J" : "-") + (in.GetButton("Jump") ? "H" : "-");
        for (const auto& p : in.PendingPointers()) {
            char text[96];
            std::snprintf(text, sizeof text, " %d/%d@%.9g,%.9g", int(p.phase), p.pointerId, p.screenPosition.x,
                          p.screenPosition.y);
            seen += text;
        }
        frames.push_back(seen);
    }
};

}  // namespace

// A gamepad tap shorter than a frame, several taps in a row, and pointer positions that
// three significant digits would move: replayed, the game sees the same, frame by frame.
TEST(InputRecorder, ARecordingReplaysEveryDeviceChangeAndExactPositions) {
    using Phase = engine::PointerInput::Phase;
    testsupport::TempDir dir;
    const std::string file = (dir.Path() / "played.replay").string();
    const std::vector<ScriptedDevices::Step> script = {
        {},
        {{{"Jump", true}, {"Jump", false}}, {}},
        {{{"Jump", true}, {"Jump", false}}, {{Phase::Down, 0, {1221.37f, 333.333f}}}},
        {{{"Jump", true}}, {{Phase::Drag, 0, {1222.01f, 334.5f}}, {Phase::Drag, 0, {1223.75f, 335.125f}}}},
        {{{"Jump", false}}, {{Phase::Up, 0, {1223.75f, 335.125f}}, {Phase::Down, 2, {0.1f, 719.9f}}}},
        {{}, {{Phase::Up, 2, {0.1f, 719.9f}}}},
        {},
    };
    // An uneven frame time: recorded times must land on the same frames again.
    const float dt = 1.0f / 61.0f;

    std::vector<std::string> live;
    {
        engine::Engine e(engine::DefaultServices(dir.Path()));
        ScriptedDevices devices;
        DeviceWatcher watch;
        auto recorder = std::make_unique<engine::InputRecorder>(file);
        e.AddSystem(&devices);
        e.AddSystem(recorder.get());
        e.AddSystem(&watch);
        for (const auto& step : script) {
            devices.next = step;
            e.RunFrame(dt);
        }
        live = watch.frames;
        e.RemoveSystem(&watch);
        e.RemoveSystem(recorder.get());
        e.RemoveSystem(&devices);
    }
    ASSERT_EQ(live[1], "J-") << "the game saw the quick tap";

    engine::Engine e(engine::DefaultServices(dir.Path()));
    engine::ReplayInput replay(engine::LoadReplayFile(file));
    DeviceWatcher watch;
    e.AddSystem(&replay);
    e.AddSystem(&watch);
    for (size_t i = 0; i < script.size(); ++i) e.RunFrame(dt);
    e.RemoveSystem(&watch);
    e.RemoveSystem(&replay);
    EXPECT_EQ(watch.frames, live);
}
