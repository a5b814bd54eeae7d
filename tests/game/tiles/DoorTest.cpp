// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/tiles/TilesFixture.h"

namespace {

class DoorTest : public tilestest::TilesTest {
protected:
    // Half a stage: a 0.05 s wait is over after exactly two of these frames.
    static constexpr float kHalfStage = 0.025f;

    engine::Ref<game::Door> LoadDoor(int stages, int shown = 0) {
        WriteObjects("doors", {DoorObject("Door", stages, shown)});
        engine->LoadSceneNow("doors");
        engine->RunFrame(kHalfStage);
        return Get<game::Door>("Door");
    }
    // The door's look after each of `frames` half-stage frames.
    std::vector<std::string> Looks(const game::Door& door, int frames) {
        std::vector<std::string> looks;
        for (int i = 0; i < frames; ++i) {
            engine->RunFrame(kHalfStage);
            looks.push_back(Look(door));
        }
        return looks;
    }
};

// Stage k of an opening (N - 1 - k of a closing) is the only one shown from k * 0.05 s after
// the request; the routine ends 0.05 s after showing the last stage, which stays.
TEST_F(DoorTest, ShowsOneStageEveryTwentiethOfASecond) {
    struct Case {
        const char* what;
        int stages;
        bool close;  // open first and let the motion end, then close
        // The look right after the request, then after every 0.025 s.
        std::vector<std::string> looks;
    };
    const std::vector<Case> cases = {
        {"opening, five stages", 5, false,
         {"#....", "#....", ".#...", ".#...", "..#..", "..#..", "...#.", "...#.", "....#", "....#", "....#"}},
        {"closing, five stages", 5, true,
         {"....#", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", "#....", "#....", "#...."}},
        {"opening, two stages", 2, false, {"#.", "#.", ".#", ".#", ".#"}},
        {"one stage shows at once on opening", 1, false, {"#", "#", "#"}},
        {"one stage shows at once on closing", 1, true, {"#", "#", "#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        // Content that shows none of the stages: the first pass decides what is seen.
        engine::Ref<game::Door> door = LoadDoor(c.stages, -1);
        if (c.close) {
            door->OpenDoor();
            Looks(*door, 2 * c.stages);
            ASSERT_EQ(engine->PendingRoutineCount(), 0u);
            door->CloseDoor();
        } else {
            door->OpenDoor();
        }
        std::vector<std::string> looks = {Look(*door)};
        // The routine is still waiting until the request is N * 0.05 s old.
        for (int i = 0; i + 1 < static_cast<int>(c.looks.size()); ++i) {
            const bool ended = engine->PendingRoutineCount() == 0;
            EXPECT_EQ(ended, i >= 2 * c.stages) << "after " << i << " frames";
            looks.push_back(Looks(*door, 1)[0]);
        }
        EXPECT_EQ(looks, c.looks);
    }
}

// A request for the other state restarts the motion from its own starting end.
TEST_F(DoorTest, ReversingMidMotionStartsFromTheFarEnd) {
    struct Case {
        const char* what;
        bool startOpen;
        std::vector<std::string> looks;  // after the reversal, then every 0.025 s until it ends
    };
    const std::vector<Case> cases = {
        {"told to open at stage 2 of a closing", true,
         {"#....", "#....", ".#...", ".#...", "..#..", "..#..", "...#.", "...#.", "....#", "....#", "....#"}},
        {"told to close at stage 2 of an opening", false,
         {"....#", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", "#....", "#....", "#...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        engine::Ref<game::Door> door = LoadDoor(5);
        if (c.startOpen) {
            door->OpenDoor();
            Looks(*door, 10);
            door->CloseDoor();
        } else {
            door->OpenDoor();
        }
        Looks(*door, 4);
        ASSERT_EQ(Look(*door), "..#..");
        const std::uint64_t sounds = DoorSounds();
        if (c.startOpen)
            door->OpenDoor();
        else
            door->CloseDoor();
        EXPECT_EQ(door->isOpen(), c.startOpen);
        std::vector<std::string> looks = {Look(*door)};
        for (const std::string& l : Looks(*door, static_cast<int>(c.looks.size()) - 1)) looks.push_back(l);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(DoorSounds(), sounds + 1);
        EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    }
}

TEST_F(DoorTest, IsOpenTurnsAtTheRequestNotAtTheEndOfTheMotion) {
    engine::Ref<game::Door> door = LoadDoor(5);
    EXPECT_FALSE(door->isOpen());
    door->OpenDoor();
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(Look(*door), "#....");
    door->CloseDoor();
    EXPECT_FALSE(door->isOpen());
    EXPECT_EQ(Look(*door), "....#") << "closing starts from the open stage";
}

// Asking for the state the door is in, or is moving to, changes nothing and is silent.
TEST_F(DoorTest, RepeatedRequestsAreIgnored) {
    engine::Ref<game::Door> door = LoadDoor(5, 3);
    door->CloseDoor();
    EXPECT_EQ(Look(*door), "...#.") << "a closed door keeps the look the content gave it";
    EXPECT_EQ(DoorSounds(), 0u);

    door->OpenDoor();
    Looks(*door, 3);
    EXPECT_EQ(DoorSounds(), 1u);
    door->OpenDoor();  // mid-motion: no restart
    EXPECT_EQ(Look(*door), ".#...");
    const std::vector<std::string> onwards = {"..#..", "..#..", "...#.", "...#.", "....#", "....#", "....#"};
    EXPECT_EQ(Looks(*door, 7), onwards);
    door->OpenDoor();  // at rest
    EXPECT_EQ(Look(*door), "....#");
    EXPECT_EQ(DoorSounds(), 1u);
    EXPECT_TRUE(door->isOpen());
}

// A door without stages: the state still changes and the sound still plays (a designer may
// lay it out before drawing it, or use it as a sound cue); there is nothing to wait for.
TEST_F(DoorTest, DoorWithoutStagesChangesStateAndSounds) {
    engine::Ref<game::Door> door = LoadDoor(0);
    door->OpenDoor();
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(engine->PendingRoutineCount(), 0u);
    engine->RunFrame(kHalfStage);
    EXPECT_EQ(DoorSounds(), 1u);
    door->CloseDoor();
    EXPECT_FALSE(door->isOpen());
    engine->RunFrame(kHalfStage);
    EXPECT_EQ(DoorSounds(), 2u);
}

}  // namespace
