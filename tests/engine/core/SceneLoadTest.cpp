#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "EngineFixture.h"

TEST_F(EngineTest, AsyncLoadKeepsTheOldSceneRunningUntilItIsReady) {
    WriteScene("Old", R"({"objects": [{"name": "old", "components": [{"type": "Recorder", "label": "old"}]}]})");
    engine->LoadSceneNow("Old");
    Frames(1);
    // The new scene's file is a pipe: the worker thread blocks reading it until the test
    // writes, so the switch cannot happen before that, whatever the machine's speed.
    const auto fifo = dir.Path() / "scenes" / "New.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    engine->LoadSceneAsync("New");
    EXPECT_TRUE(engine->SceneLoadPending());
    const size_t updatesBefore = journal.Count("old.Update");
    Frames(5);
    EXPECT_EQ(engine->ActiveSceneName(), "Old");
    EXPECT_EQ(journal.Count("old.Update"), updatesBefore + 5);

    std::ofstream(fifo) << R"({"objects": [{"name": "new", "components": [{"type": "Recorder", "label": "new"}]}]})";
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
    engine->SetDeterministicLoads(true);
    Frames(3);
    engine->LoadSceneAsync("Next");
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
    EXPECT_THROW(Frames(1), engine::ContentError);
    EXPECT_EQ(engine->ActiveSceneName(), "Good");
    EXPECT_FALSE(journal.Has("g.OnDestroy"));
    EXPECT_THROW(engine->LoadSceneNow("Missing"), engine::ContentError);
}

TEST_F(EngineTest, SceneLoadedSubscriptionsEndWithTheirComponentOrByHand) {
    WriteScene("S", R"({"objects": []})");
    int byHand = 0, owned = 0, forever = 0;
    const engine::Subscription s = engine->SceneLoaded().SubscribeUnowned([&](engine::Scene&) { ++byHand; });
    engine->SceneLoaded().SubscribeUnowned([&](engine::Scene&) { ++forever; });
    // A component kept across scenes, as the audio manager is; destroyed after one load.
    auto keeper = AddRecorder("keeper");
    engine->KeepAcrossScenes(keeper->Object());
    engine->SceneLoaded().Subscribe(*keeper, [&](engine::Scene&) { ++owned; });

    engine->LoadSceneNow("S");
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
    engine->SetDeterministicLoads(true);
    Frames(2);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Missing"), std::string::npos) << failures[0];
    EXPECT_EQ(engine->ActiveSceneName(), "Good");
    EXPECT_FALSE(engine->SceneLoadPending());
    EXPECT_EQ(journal.Count("g.Update"), 2u);  // it kept running
}
