// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "EngineFixture.h"

namespace {

// A setting whose reading waits until the test lets it go: it holds a scene's read on the
// worker thread for as long as the test needs, whatever the machine's speed.
struct HeldRead {
    // Static because Parse is static and gets no handle to the test. It must be given a real
    // future before a scene with a HeldRead field is loaded: waiting on an empty one is undefined.
    static std::shared_future<void> gate;
};
std::shared_future<void> HeldRead::gate;

class HeldReader : public engine::Component {
public:
    HeldRead held;
};

}  // namespace

// This specialization has to be declared before the first use that needs it, which is the
// Field("held", ...) registration in the test below.
template <>
struct engine::FieldCodec<HeldRead> {
    static std::string Expected() { return "anything"; }
    static FieldSetter<HeldRead> Parse(const nlohmann::json&, PrepareContext&) {
        // Blocks whichever thread parses the field. Once the promise is set, later parses pass
        // straight through. The JSON value itself is ignored, so the scene may write anything
        // there.
        HeldRead::gate.wait();
        return codec::Store(HeldRead{});
    }
};

TEST_F(EngineTest, AsyncLoadKeepsTheOldSceneRunningUntilItIsReady) {
    // If the test were left by an exception before set_value, destroying the promise would also
    // make the future ready, so the reader would not wait for good.
    std::promise<void> open;
    HeldRead::gate = open.get_future().share();
    engine::Registry::Of(*engine).Add<HeldReader>("HeldReader").Field("held", &HeldReader::held);
    WriteScene("Old", R"({"objects": [{"name": "old", "components": [{"type": "Recorder", "label": "old"}]}]})");
    WriteScene("New", R"({"objects": [{"name": "new", "components": [{"type": "Recorder", "label": "new"},
                                                                      {"type": "HeldReader", "held": 1}]}]})");
    engine->LoadSceneNow("Old");
    Frames(1);
    engine->LoadSceneAsync("New");
    EXPECT_TRUE(engine->SceneLoadPending());
    // Taken after the request and before the next frame, so the difference below counts exactly
    // the frames run while the read is held.
    const size_t updatesBefore = journal.Count("old.Update");
    Frames(5);
    EXPECT_EQ(engine->ActiveSceneName(), "Old");
    EXPECT_EQ(journal.Count("old.Update"), updatesBefore + 5);

    open.set_value();
    // From here the worker finishes in its own time. Frames advance game time without taking real
    // time, so the sleep gives the worker a chance to run; the 500 rounds bound the wait at a
    // second or a little more.
    for (int i = 0; i < 500 && engine->ActiveSceneName() != "New"; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(engine->ActiveSceneName(), "New");
    EXPECT_FALSE(engine->SceneLoadPending());
    EXPECT_TRUE(journal.Has("old.OnDestroy"));
    EXPECT_TRUE(journal.Has("new.Awake"));
}

TEST_F(EngineTest, DeterministicLoadSwitchesAtTheFrameAfterTheRequest) {
    WriteScene("Next", R"({"objects": [{"name": "n", "components": [{"type": "Recorder", "label": "n"}]}]})");
    // With deterministic loads the switch no longer depends on the worker's speed, so one frame is
    // enough here and no polling is needed.
    engine->SetDeterministicLoads(true);
    Frames(3);
    engine->LoadSceneAsync("Next");
    // The request alone switches nothing; the name stays empty until the first named scene becomes
    // active.
    EXPECT_EQ(engine->ActiveSceneName(), "");
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "Next");
}

TEST_F(EngineTest, BrokenSceneLeavesTheCurrentSceneUntouched) {
    WriteScene("Good", R"({"objects": [{"name": "g", "components": [{"type": "Recorder", "label": "g"}]}]})");
    WriteScene("Broken", R"({"objects": [{"name": "b", "components": [{"type": "NoSuchComponent"}]}]})");
    engine->LoadSceneNow("Good");
    engine->SetDeterministicLoads(true);
    engine->LoadSceneAsync("Broken");
    // No failure handler is set, so the error comes out of the frame that takes up the request.
    // Deterministic loading fixes which frame that is.
    EXPECT_THROW(Frames(1), engine::ContentError);
    EXPECT_EQ(engine->ActiveSceneName(), "Good");
    // The bad component type is found before the old scene is torn down, so its objects never get
    // OnDestroy.
    EXPECT_FALSE(journal.Has("g.OnDestroy"));
    // An immediate load throws from the call itself, without waiting for a frame.
    EXPECT_THROW(engine->LoadSceneNow("Missing"), engine::ContentError);
}

TEST_F(EngineTest, SceneLoadedSubscriptionsEndWithTheirComponentOrByHand) {
    WriteScene("S", R"({"objects": []})");
    int byHand = 0, owned = 0, forever = 0;
    // An unowned subscription has no component to end it, so the handle is kept for Unsubscribe.
    // The handlers capture the counters by reference, so no scene may load after this test body
    // ends.
    const engine::Subscription s = engine->SceneLoaded().SubscribeUnowned([&](engine::Scene&) { ++byHand; });
    engine->SceneLoaded().SubscribeUnowned([&](engine::Scene&) { ++forever; });
    // A component kept across scenes, as the audio manager is; destroyed after one load.
    auto keeper = AddRecorder("keeper");
    // Without this the first load would take the keeper away, and the end of its subscription
    // could not be put down to DestroyImmediate.
    engine->KeepAcrossScenes(keeper->Object());
    engine->SceneLoaded().Subscribe(*keeper, [&](engine::Scene&) { ++owned; });

    engine->LoadSceneNow("S");
    // Both endings happen between the two loads, so the second load reaches only the third
    // handler: the counts are 1, 1 and 2.
    engine->SceneLoaded().Unsubscribe(s);
    engine->DestroyImmediate(keeper->Object());
    engine->LoadSceneNow("S");
    EXPECT_EQ(byHand, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(forever, 2);
}

TEST_F(EngineTest, WithAHandlerAFailedLoadIsReportedAndTheSceneGoesOn) {
    WriteScene("Good", R"({"objects": [{"name": "g", "components": [{"type": "Recorder", "label": "g"}]}]})");
    engine->LoadSceneNow("Good");
    std::vector<std::string> failures;
    engine->SetLoadFailedHandler([&](const std::string& scene, const std::exception& e) {
        failures.push_back(scene + ": " + e.what());
    });
    engine->LoadSceneAsync("Missing");
    // Set after the request but before any frame runs, so the pending load is settled within the
    // two frames below.
    engine->SetDeterministicLoads(true);
    Frames(2);
    ASSERT_EQ(failures.size(), 1u);
    // The handler puts the scene name in front of the message, so this holds by its first argument
    // whatever the error text says.
    EXPECT_NE(failures[0].find("Missing"), std::string::npos) << failures[0];
    EXPECT_EQ(engine->ActiveSceneName(), "Good");
    EXPECT_FALSE(engine->SceneLoadPending());
    // Both frames updated the old scene, including the one that reported the failure.
    EXPECT_EQ(journal.Count("g.Update"), 2u);  // it kept running
}

namespace {
// A system that needs `framesNeeded` asks before it is ready for a scene (a renderer making
// the scene's pictures), and notes the names of the roots it was asked about.
struct SlowToGetReady : engine::EngineSystem {
    int framesNeeded = 0;
    int asks = 0;
    std::vector<std::string> roots;
    SlowToGetReady() : engine::EngineSystem(engine::SystemPhase::Presentation) {}
    bool ReadyFor(engine::Engine&, const std::vector<std::shared_ptr<engine::SceneObject>>& r) override {
        // Cleared on each ask, so the list shows the latest scene offered and not a history.
        roots.clear();
        for (auto& o : r) roots.push_back(o->name);
        // Counts first, then compares: with framesNeeded = 3, asks 1 to 3 answer no and the fourth
        // answers yes.
        return ++asks > framesNeeded;
    }
};
}  // namespace

TEST_F(EngineTest, ASwitchWaitsUntilTheSystemsAreReadyForTheBuiltScene) {
    WriteScene("Old", R"({"objects": [{"name": "old", "components": [{"type": "Recorder", "label": "old"}]}]})");
    WriteScene("New", R"({"objects": [{"name": "new", "components": [{"type": "Recorder", "label": "new"}]}]})");
    engine->LoadSceneNow("Old");
    SlowToGetReady system;
    system.framesNeeded = 3;
    // The engine is handed a pointer to a local, so RemoveSystem must come before the end of the
    // test.
    engine->AddSystem(&system);
    engine->LoadScene("New");
    Frames(3);
    // Built and shown to the system, but no step of it has run, and the old scene plays on.
    EXPECT_EQ(system.roots, std::vector<std::string>{"new"});
    EXPECT_EQ(engine->ActiveSceneName(), "Old");
    EXPECT_TRUE(engine->SceneLoadPending());
    EXPECT_FALSE(journal.Has("new.Awake"));
    EXPECT_EQ(journal.Count("old.Update"), 3u);
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "New");
    // Four asks in four frames: the system is asked once a frame, starting with the first frame
    // after the request.
    EXPECT_EQ(system.asks, 4);
    EXPECT_TRUE(journal.Has("new.Update"));  // its first frame is the frame of the switch
    EXPECT_FALSE(engine->SceneLoadPending());
    engine->RemoveSystem(&system);
}

TEST_F(EngineTest, ASwitchIsHeldNoLongerThanItsLimitAndNeverInADeterministicRun) {
    WriteScene("A", R"({"objects": [{"name": "a"}]})");
    SlowToGetReady never;
    // Must stay above kMaximumHeldFrames, so that the limit and not the system's answer ends the
    // hold.
    never.framesNeeded = 1000;
    engine->AddSystem(&never);
    engine->LoadScene("A");
    // The scene is still held in the last frame the limit allows; the switch comes in the one
    // after.
    Frames(int(engine::SceneSwitcher::kMaximumHeldFrames));
    EXPECT_EQ(engine->ActiveSceneName(), "");
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "A");

    WriteScene("B", R"({"objects": [{"name": "b"}]})");
    engine->SetDeterministicLoads(true);
    // Starts the count over, so that it covers scene B alone.
    never.asks = 0;
    engine->LoadSceneAsync("B");
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "B");
    EXPECT_EQ(never.asks, 1);  // still asked, so it can start getting ready
    engine->RemoveSystem(&never);
}

TEST_F(EngineTest, ARequestWhileASceneIsHeldReplacesItUnbuilt) {
    WriteScene("Old", R"({"objects": [{"name": "old"}]})");
    WriteScene("First", R"({"objects": [{"name": "first", "components": [{"type": "Recorder", "label": "first"}]}]})");
    WriteScene("Second", R"({"objects": [{"name": "second", "components": [{"type": "Recorder", "label": "second"}]}]})");
    engine->LoadSceneNow("Old");
    SlowToGetReady system;
    system.framesNeeded = 2;
    engine->AddSystem(&system);
    engine->LoadScene("First");
    // Both frames end in a refusal (asks 1 and 2). A third would switch to First, so the new
    // request arrives just in time to replace it.
    Frames(2);
    EXPECT_EQ(system.roots, std::vector<std::string>{"first"});
    engine->LoadScene("Second");
    // Makes the system refuse Second twice as well, so the replacement goes through a hold of its
    // own.
    system.asks = 0;
    for (int i = 0; i < 5 && engine->ActiveSceneName() != "Second"; ++i) Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "Second");
    EXPECT_EQ(system.roots, std::vector<std::string>{"second"});
    EXPECT_FALSE(journal.Has("first.Awake"));
    // The dropped scene's objects never woke, so they get no OnDestroy either.
    EXPECT_FALSE(journal.Has("first.OnDestroy"));
    engine->RemoveSystem(&system);
}

// A scene a menu loads, or a template it uses, that is not a plain file of the content
// folder is refused at once, naming the file, and nothing of it is read: a FIFO would hold
// the worker thread (and the quit) for good, /dev/zero would be read until memory ran out,
// and a file outside the folder would have its first byte shown in the message.
TEST_F(EngineTest, AContentFileThatIsNotAPlainFileOfTheFolderIsRefusedAtOnce) {
    testsupport::TempDir outside;
    outside.Write("secret.json", "SECRET");
    struct Case {
        const char* what;
        // Creates the odd file at the given path. Nothing may exist there yet, since mkfifo and
        // create_symlink fail on an existing name.
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    };
    const std::vector<Case> kinds = {
        {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         ": is not a regular file (a device, a FIFO or a socket)"},
        {"a link to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
         ": leads outside the content folder"},
        {"a link outside the folder",
         [&](const auto& p) { std::filesystem::create_symlink(outside.Path() / "secret.json", p); },
         ": leads outside the content folder"},
        {"a file past the size cap",
         [](const auto& p) {
             // The temporary stream closes at the end of this statement, so the file is complete
             // before it is resized.
             std::ofstream(p) << "{}";
             // 17 << 20 is 17 * 1048576 = 17825792 bytes, one MiB over the cap of 16 << 20 =
             // 16777216.
             std::filesystem::resize_file(p, 17u << 20);  // sparse: no disk is spent
         },
         ": is 17825792 bytes, more than a content file may hold (16777216)"},
    };
    WriteScene("Menu", R"({"objects": [{"name": "menu", "components": [{"type": "Recorder", "label": "menu"}]}]})");
    // A sound scene file whose template is the bad one, so the template path is reached through an
    // ordinary load.
    WriteScene("UsesBad", R"({"objects": [{"name": "a"}, {"template": "Bad"}]})");
    engine->LoadSceneNow("Menu");
    for (const char* file : {"scenes/Bad.json", "templates/Bad.json"}) {
        for (const Case& kind : kinds) {
            SCOPED_TRACE(std::string(kind.what) + " at " + file);
            const auto path = dir.Path() / file;
            std::filesystem::create_directories(path.parent_path());
            std::filesystem::remove(path);
            kind.make(path);
            std::string failure;
            // Set anew in each round, because failure is a local of the loop body and the previous
            // handler refers to one that is gone.
            engine->SetLoadFailedHandler([&](const std::string&, const std::exception& e) { failure = e.what(); });
            // "scenes/Bad.json" is loaded directly as a scene, "templates/Bad.json" by way of
            // UsesBad.
            engine->LoadSceneAsync(file[0] == 's' ? "Bad" : "UsesBad");
            // Real time, not game time: a reader stuck on the file then shows as a failed check
            // and not as a hung test.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            while (failure.empty() && std::chrono::steady_clock::now() < deadline) {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (failure.empty()) {  // still reading: let a blocked reader go, then fail
                // Opening a FIFO for writing releases a reader blocked in open, and closing it
                // gives that reader end of file. O_NONBLOCK makes the open fail when there is no
                // reader, where it would otherwise block the test itself.
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                while (engine->SceneLoadPending()) Frames(1);
            }
            EXPECT_NE(failure.find(std::string(file) + kind.message), std::string::npos) << failure;
            // nlohmann::json quotes the offending input after "last read" in its parse errors, so
            // the phrase would mean that the file's content had reached the parser.
            EXPECT_EQ(failure.find("last read"), std::string::npos) << failure;
            EXPECT_EQ(engine->ActiveSceneName(), "Menu");
            // Removes a link itself and not its target, so the file in the outside folder remains
            // for the next round.
            std::filesystem::remove(path);
        }
    }
}
