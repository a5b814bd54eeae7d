// SPDX-License-Identifier: MIT
// The hint button's availability, the ads wrapper, and skipping a level from the hint window.
#include <gtest/gtest.h>

#include "PopupsFixture.h"
#include "engine/services/LocalAds.h"

using game::AdsMaster;
using game::GameMaster;
using game::GameStates;
using game::LevelMaster;
using game::PopupStatus;

namespace {

class HintAndSkipTest : public popupstest::PopupsTest {
protected:
    static constexpr float kStep = 1.0f / 16;
    bool HintAvailable() {
        auto h = Hint();
        return h->button->interactable;
    }
    float HintAlpha() { return Hint()->button->targetImage->color.a; }
    int DeadBodies() { return CountRoots("DeadPlayer"); }
};

}  // namespace

// Frames of 1/16 s land exactly on 120 s: the 1920th frame is at the limit and still
// unavailable, the next one is past it.
TEST_F(HintAndSkipTest, TheHintButtonStaysDeadForTheFirst120SecondsAndOnlyAfterThemFollowsTheService) {
    WriteHintLevel("7", "120");
    LevelMaster::currentLevel() = 7;
    engine->LoadSceneNow("7");
    ads->ready = true;
    // Dead from its creation: a tap in the scene's first frame comes before any frame step.
    EXPECT_FALSE(HintAvailable());
    EXPECT_EQ(HintAlpha(), 0.0f);
    for (int i = 0; i < 1920; ++i) {
        engine->RunFrame(kStep);
        ASSERT_FALSE(HintAvailable()) << "at " << Now();
        ASSERT_EQ(HintAlpha(), 0.0f);
    }
    EXPECT_EQ(Now(), 120.0);
    EXPECT_EQ(ads->asked, 0);  // not even asked before the limit
    engine->RunFrame(kStep);
    EXPECT_TRUE(HintAvailable());
    EXPECT_EQ(HintAlpha(), 1.0f);
    // Only the alpha changes: the button's own colour stays.
    const engine::Color c = Hint()->button->targetImage->color;
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0xB7 / 255.0f, 1e-6);
    EXPECT_NEAR(c.b, 0x03 / 255.0f, 1e-6);

    // From here on it follows the service on the very frame its answer changes.
    for (const bool ready : {false, true, false, false, true}) {
        ads->ready = ready;
        engine->RunFrame(kStep);
        EXPECT_EQ(HintAvailable(), ready);
        EXPECT_EQ(HintAlpha(), ready ? 1.0f : 0.0f);
    }
    // An unavailable button ignores taps: nothing is reported, nothing queued.
    ads->ready = false;
    Frames(1);
    Hint()->button->Click();
    EXPECT_TRUE(EventLevels("ShowHint").empty());
    EXPECT_TRUE(Queue().Queue().empty());
}

TEST_F(HintAndSkipTest, ASecondWrapperRemovesItselfAndTheServiceIsInitialisedOnce) {
    WriteHintLevel("7");
    LevelMaster::currentLevel() = 7;
    engine->LoadSceneNow("7");
    ASSERT_TRUE(AdsMaster::instance());
    const auto first = AdsMaster::instance();
    EXPECT_EQ(ads->initializations, 1);
    EXPECT_EQ(ads->gameId, "key-1");
    EXPECT_FALSE(ads->testMode);

    engine->LoadSceneNow("7");  // brings another wrapper
    EXPECT_TRUE(AdsMaster::instance() == first.Get());
    EXPECT_TRUE(first);  // it survived the load
    EXPECT_EQ(CountRoots("Ads"), 1);
    EXPECT_EQ(ads->initializations, 1);
}

TEST_F(HintAndSkipTest, TheServicesTimeoutSettingReplacesTheWrappersOwn) {
    struct Case {
        std::optional<float> setting;
        float expected;
    };
    for (const Case& c : {Case{std::nullopt, 120}, Case{0.5f, 0.5f}}) {
        NewGame();
        engine->SetAds(std::make_unique<engine::LocalAds>(engine::LocalAds::Mode::Ready, c.setting));
        WriteHintLevel("7", "120");
        engine->LoadSceneNow("7");
        EXPECT_EQ(AdsMaster::instance()->adsTimeout, c.expected);
    }
}

TEST_F(HintAndSkipTest, SkipSlidesTheWindowOutAndKillsTheCharacterHalfASecondLaterWinningTheLevel) {
    StartLevel7();
    TapHint();
    Seconds(2);
    auto w = Window();
    ASSERT_EQ(WindowY(w), 0.0f);
    TapSkip(w);
    const double tappedAt = Now();
    Frames(1);
    EXPECT_GT(WindowY(w), 0.0f);  // on its way out at once
    while (!Player()->killed) {
        ASSERT_TRUE(Player());
        ASSERT_LT(Now(), tappedAt + 1);
        Frames(1);
    }
    EXPECT_GE(Now(), tappedAt + 0.5 - 1e-6);
    EXPECT_LT(Now(), tappedAt + 0.5 + kFrame);
    Frames(1);
    EXPECT_EQ(GameMaster::instance()->state, GameStates::WIN);
    EXPECT_EQ(LevelMaster::lastOpenedLevel(), 7);
    EXPECT_TRUE(EventLevels("ShowHint") == std::vector<int>{7});  // a skip reports nothing of its own
}

TEST_F(HintAndSkipTest, TwoQuickTapsOnSkipKillOnce) {
    StartLevel7();
    TapHint();
    Seconds(2);
    auto w = Window();
    TapSkip(w);
    Frames(2);
    TapSkip(w);  // the window is sliding out and still takes the tap
    Seconds(1.5);
    EXPECT_TRUE(Player()->killed);
    EXPECT_EQ(DeadBodies(), 1);
    EXPECT_EQ(GameMaster::instance()->state, GameStates::WIN);
    EXPECT_FALSE(w);
    EXPECT_EQ(Queue().Status(), PopupStatus::HIDDEN);
}

// The level won with the window up: the skip's window is gone before the next level
// loads; one left resting (the character died of something else) goes with its scene.
TEST_F(HintAndSkipTest, AWindowOpenWhenTheLevelIsWonNeverOutlivesItsScene) {
    WriteHintLevel("8");
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "died otherwise");
        NewGame();
        StartLevel7();
        TapHint();
        Seconds(2);
        auto w = Window();
        if (skip)
            TapSkip(w);
        else
            Player()->Kill();
        while (engine->ActiveSceneName() == "7") {
            ASSERT_LT(Now(), 30);
            if (skip && engine->SceneLoadPending()) {
                EXPECT_FALSE(w) << "still there as the next level loads";
            }
            Frames(1);
        }
        EXPECT_EQ(engine->ActiveSceneName(), "8");
        EXPECT_FALSE(w);
        if (!skip) {
            EXPECT_EQ(WindowY(w), 0.0f);  // it was at rest, not half way
        }
        EXPECT_EQ(WindowCount(), 0);
        EXPECT_EQ(Queue().Status(), PopupStatus::HIDDEN);
    }
}
