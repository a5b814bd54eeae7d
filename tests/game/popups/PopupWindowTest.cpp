// SPDX-License-Identifier: MIT
// The windows' slides: in from one screen above, out again, and what a close does midway.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PopupsFixture.h"

using game::PopupStatus;

namespace {

class PopupWindowTest : public popupstest::PopupsTest {
protected:
    // Shows the hint window and returns it at the start of its slide-in.
    engine::Ref<game::PopupWindowBase> ShowHint() {
        TapHint();
        Frames(1);
        auto w = Window();
        EXPECT_EQ(Queue().Status(), PopupStatus::SHOWN);
        return w;
    }
    // Runs frames of `dt` until the window's position stops changing or the window goes;
    // returns every new height it took, in order.
    std::vector<float> Heights(const engine::Ref<game::PopupWindowBase>& w, float dt, int maxFrames = 400) {
        std::vector<float> ys;
        int still = 0;
        for (int i = 0; i < maxFrames && w && still < 10; ++i) {
            const float before = WindowY(w);
            engine->RunFrame(dt);
            const float after = WindowY(w);  // still readable once destroyed
            if (after != before) {
                ys.push_back(after);
                still = 0;
            } else {
                ++still;
            }
        }
        return ys;
    }
};

}  // namespace

// A step every 0.02 s of game time, never more than one a frame: the same count of steps
// at 30 frames a second (one a frame) and at 100 (one every other frame).
TEST_F(PopupWindowTest, SlideInTakes42StepsAndSlideOut25AtAnyFrameRate) {
    for (const float dt : {1.0f / 30.0f, 0.01f}) {
        SCOPED_TRACE(dt);
        StartLevel7();
        auto w = ShowHint();
        const std::vector<float> in = Heights(w, dt);
        ASSERT_EQ(in.size(), 42u);
        for (size_t k = 0; k + 1 < in.size(); ++k)
            EXPECT_NEAR(in[k], 1080 * std::pow(0.8, k + 1), 1e-3) << "step " << k + 1;
        EXPECT_GT(in[40], 0.1f);  // 1080 * 0.8^41 = 0.114: one more step, then the snap
        EXPECT_EQ(in.back(), 0.0f);
        Seconds(10);  // never closed: stays at rest
        EXPECT_TRUE(w);
        EXPECT_EQ(WindowY(w), 0.0f);

        TapClose(w);
        const std::vector<float> out = Heights(w, dt);
        ASSERT_EQ(out.size(), 25u);
        EXPECT_NEAR(1080 - out[23], 1080 * std::pow(0.8, 24), 1e-2);  // 5.1 short: one more step
        EXPECT_EQ(out.back(), 1080.0f);
        EXPECT_FALSE(w);  // destroyed once at the top, not before
        EXPECT_EQ(Queue().Status(), PopupStatus::HIDDEN);
    }
}

TEST_F(PopupWindowTest, CloseDuringTheSlideInTurnsItAroundWhereItIs) {
    StartLevel7();
    auto w = ShowHint();
    Frames(10);
    const float turnedAt = WindowY(w);
    EXPECT_NEAR(turnedAt, 1080 * std::pow(0.8, 10), 1e-2);
    TapClose(w);
    const std::vector<float> out = Heights(w, kFrame);
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(out.front(), turnedAt + (1080 - turnedAt) * 0.2f, 1e-3);
    for (size_t k = 1; k < out.size(); ++k) EXPECT_GT(out[k], out[k - 1]);  // never down again
    EXPECT_EQ(out.back(), 1080.0f);
    EXPECT_FALSE(w);
}

// A second close restarts the slide-out from where the window is; only the restarted one
// ends, once: a stale one would close the next window early or push back its gap.
TEST_F(PopupWindowTest, ASecondCloseRestartsTheSlideOutAndTheWindowIsDestroyedOnce) {
    StartLevel7();
    auto w = ShowHint();
    Seconds(3);
    TapClose(w);
    Frames(5);
    const float y5 = WindowY(w);
    TapClose(w);
    Frames(1);
    EXPECT_NEAR(WindowY(w), y5 + (1080 - y5) * 0.2f, 1e-3);
    while (w) Frames(1);
    const double closedAt = Now();
    EXPECT_EQ(WindowCount(), 0);

    TapHint();
    auto next = Window();
    while (Queue().Status() == PopupStatus::HIDDEN) Frames(1);
    EXPECT_GE(Now(), closedAt + 2 - 1e-6);
    Seconds(5);
    EXPECT_TRUE(next);
    EXPECT_EQ(Queue().Status(), PopupStatus::SHOWN);
    EXPECT_EQ(WindowY(next), 0.0f);
}

TEST_F(PopupWindowTest, TheHintWindowShowsThePictureTitleAndMessageOrAnEmptyImage) {
    struct Case {
        int level;
        bool picture;
        std::string title, message;
    };
    dir.Write("LevelHints/8/Title.txt", "No picture");
    dir.Write("LevelHints/8/Message.txt", "Still a message.");
    for (const Case& c : {Case{7, true, "Look up", "Climb the step,\nthen jump."},
                          Case{8, false, "No picture", "Still a message."},
                          Case{9, false, "", ""}}) {  // no hint at all: an empty window
        SCOPED_TRACE(c.level);
        WriteHintLevel(std::to_string(c.level));
        game::LevelMaster::currentLevel() = c.level;
        engine->LoadSceneNow(std::to_string(c.level));
        Seconds(2.5);
        auto w = ShowHint();
        ASSERT_TRUE(w);
        auto& hint = static_cast<game::PopupWindowHint&>(*w);
        EXPECT_EQ(hint.titleText->text, c.title);
        EXPECT_EQ(hint.messageText->text, c.message);
        EXPECT_EQ(static_cast<bool>(hint.image->sprite), c.picture);
        if (c.picture) {
            EXPECT_EQ(hint.image->sprite->path, "LevelHints/7/HintSprite.svg");
        }
    }
}
