// SPDX-License-Identifier: MIT
// The popup queue: one hint window at a time, shown after the gap, duplicates dropped.
#include <gtest/gtest.h>

#include "PopupsFixture.h"

using game::PopupMaster;
using game::PopupStatus;

namespace {

class PopupQueueTest : public popupstest::PopupsTest {};

}  // namespace

TEST_F(PopupQueueTest, FirstRequestQueuesAtOnceAndShowsAtTheNextFrameStep) {
    StartLevel7(2.5, AudioObject());
    TapHint();
    EXPECT_EQ(EventLevels("ShowHint"), std::vector<int>{7});
    ASSERT_EQ(Queue().Queue().size(), 1u);
    auto window = Queue().Queue().front();
    // Created, filled and waiting: hidden, at rest under the queue's object.
    EXPECT_EQ(window->Object().Parent(), &Queue().Object());
    EXPECT_FALSE(window->Object().ActiveSelf());
    EXPECT_EQ(window->transform().LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(Queue().Status(), PopupStatus::HIDDEN);
    // Its buttons click like the scene's, though the scene's pass ran before it existed.
    for (const char* name : {"Close", "Skip"})
        EXPECT_EQ(ButtonNamed(window->Object(), name)->clickListeners.Count(), 1u) << name;

    Frames(1);
    EXPECT_EQ(Queue().Status(), PopupStatus::SHOWN);
    EXPECT_TRUE(Queue().Queue().empty());
    EXPECT_TRUE(Queue().CurrentPopup() == window.Get());
    EXPECT_TRUE(window->Object().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(WindowY(window), 1080);  // the slide-in has begun off screen
}

TEST_F(PopupQueueTest, ASecondHintIsReportedButNeverCreatedWhileOneWaitsShowsOrSlidesOut) {
    StartLevel7();
    TapHint();
    TapHint();  // before the queue's next frame step: one waits already
    EXPECT_EQ(WindowCount(), 1);
    Seconds(2);  // on screen, at rest
    TapHint();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_TRUE(Queue().Queue().empty());
    auto window = Window();
    TapClose(window);
    Frames(3);  // sliding out
    ASSERT_TRUE(window);
    TapHint();
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_TRUE(Queue().Queue().empty());
    EXPECT_EQ(EventLevels("ShowHint"), (std::vector<int>{7, 7, 7, 7}));
}

TEST_F(PopupQueueTest, TheNextWindowComesNoEarlierThanTheGapAfterAClose) {
    // The first window of a game waits for the gap too: it counts from game time 0.
    StartLevel7(0.5);
    TapHint();
    while (Queue().Status() == PopupStatus::HIDDEN) {
        ASSERT_LT(Now(), 3);
        Frames(1);
    }
    EXPECT_GE(Now(), 2);
    EXPECT_LT(Now(), 2 + kFrame);

    auto first = Window();
    Seconds(2);  // at rest
    TapClose(first);
    while (first) Frames(1);
    // The window has slid out in this frame and is gone at its end: that is the close.
    const double closedAt = Now();
    TapHint();
    auto second = Window();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second == first.Get());
    EXPECT_EQ(Queue().Queue().size(), 1u);
    while (Queue().Status() == PopupStatus::HIDDEN) {
        ASSERT_LT(Now(), closedAt + 3);
        Frames(1);
    }
    EXPECT_GE(Now(), closedAt + 2 - 1e-6);
    EXPECT_LT(Now(), closedAt + 2 + kFrame);
}

TEST_F(PopupQueueTest, ASecondQueueInOneSceneRemovesItselfAndANewSceneStartsAFreshOne) {
    WriteHintLevel("7", "0", R"(,
      {"name": "Popups 2", "components": [{"type": "PopupMaster", "hintPopupPrefab": "HintPopup"}],
       "children": [{"name": "Under the second"}]})");
    game::LevelMaster::currentLevel() = 7;
    engine->LoadSceneNow("7");
    ASSERT_TRUE(PopupMaster::instance());
    EXPECT_EQ(PopupMaster::instance()->Object().name, "Popups");
    int seconds = 0;
    for (auto& root : engine->AllRootObjects())
        for (auto& q : root->GetComponentsInChildren<PopupMaster>(true)) seconds += q->Object().name == "Popups 2";
    EXPECT_EQ(seconds, 0);  // gone, its child with it

    Seconds(2.5);
    TapHint();
    Frames(1);
    ASSERT_EQ(Queue().Status(), PopupStatus::SHOWN);
    const auto old = PopupMaster::instance();
    engine->LoadSceneNow("7");
    ASSERT_TRUE(PopupMaster::instance());
    EXPECT_FALSE(old);
    EXPECT_FALSE(PopupMaster::instance() == old.Get());
    EXPECT_EQ(Queue().Status(), PopupStatus::HIDDEN);
    EXPECT_TRUE(Queue().Queue().empty());
    EXPECT_FALSE(Queue().CurrentPopup());
    // The old window went with its scene, and the new queue shows a hint right away: its
    // last close is at game time 0, long past. A tap before the scene's first frame step
    // (the input comes first in a frame) is kept for it.
    TapHint();
    Frames(1);
    EXPECT_EQ(Queue().Status(), PopupStatus::SHOWN);
}
