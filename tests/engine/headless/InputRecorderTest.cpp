// A recording must replay what the player did: the game reads the same keys, and the same
// "went down this frame" edges, from the file as it read from the devices.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/InputRecorder.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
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
        engine::Engine e(dir.Path());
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

    engine::Engine e(dir.Path());
    engine::ReplayInput replay(engine::LoadReplayFile(file));
    SpaceWatcher watch;
    e.AddSystem(&replay);
    e.AddSystem(&watch);
    for (size_t i = 0; i < script.size(); ++i) e.RunFrame(1.0f / 30.0f);
    e.RemoveSystem(&watch);
    e.RemoveSystem(&replay);
    EXPECT_EQ(watch.frames, live);
}
