// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "FlowFixture.h"

using game::LevelMaster;

namespace {

// The level numbers live behind static calls that return assignable references, while the stored
// progress sits in Prefs(). The tests set either side by hand, act, then compare the two.
class LevelMasterTest : public flowtest::FlowTest {
protected:
    engine::Ref<LevelMaster> MakeLevelMaster() {
        return engine->CreateObject("Levels")->AddComponent<LevelMaster>();
    }
};

}  // namespace

TEST_F(LevelMasterTest, ProgressReadsOneUntilAnObjectReadsTheStore) {
    // The value is 1 before an object has read the store. Reading a missing key gives 0, so the
    // change to 0 proves that the read took place.
    EXPECT_EQ(LevelMaster::lastOpenedLevel(), 1);
    MakeLevelMaster();
    EXPECT_EQ(LevelMaster::lastOpenedLevel(), 0) << "nothing stored yet";
    EXPECT_FALSE(Prefs().HasKey("LAST_OPENED_LEVEL")) << "reading writes nothing";

    // Out-of-range values are used as they are.
    for (int stored : {7, -3, 40}) {
        // The objects of earlier passes stay, so these new ones meet older LevelMasters. Each must
        // still read the store when it is created, even when it does not become the registered
        // instance.
        Prefs().SetInt("LAST_OPENED_LEVEL", stored);
        MakeLevelMaster();
        EXPECT_EQ(LevelMaster::lastOpenedLevel(), stored);
    }
}

TEST_F(LevelMasterTest, WinLevelRaisesTheStoredProgressOnly) {
    struct Case {
        std::optional<int> stored;  // nothing stored when empty
        int current;
        int wantStored;
        int wantLastOpened;  // kLeftAlone: keeps the value it had
    };
    // No case stores or plays this number, so finding it afterwards proves that WinLevel did not
    // assign lastOpenedLevel.
    constexpr int kLeftAlone = 12345;
    // A win counts only when the current level is above the stored one, with a missing key read as
    // 0. Stored 7 and level 8 give 8 in both places; stored 7 and level 5 change neither.
    const std::vector<Case> cases = {
        {{}, 1, 1, 1},              // the first win of a new player
        {1, 1, 1, kLeftAlone},      // level 1 again
        {7, 5, 7, kLeftAlone},      // an earlier level again
        {7, 8, 8, 8},
        {7, 10, 10, 10},            // a skipped level counts from the current one
        {-3, 1, 1, 1},
        {30, 22, 30, kLeftAlone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? *c.stored : -999) << ", level " << c.current);
        // Without this the first case could not rely on the key being absent, and later ones would
        // start from the previous result.
        Prefs().DeleteAll();
        if (c.stored) Prefs().SetInt("LAST_OPENED_LEVEL", *c.stored);
        LevelMaster::currentLevel() = c.current;
        LevelMaster::lastOpenedLevel() = kLeftAlone;
        LevelMaster::WinLevel();
        EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), c.wantStored);
        EXPECT_EQ(LevelMaster::lastOpenedLevel(), c.wantLastOpened);
    }

    // The comparison is with the store, not with lastOpenedLevel.
    Prefs().SetInt("LAST_OPENED_LEVEL", 2);
    // Compared with this 9, winning level 5 would change nothing; compared with the stored 2, it
    // raises both values to 5.
    LevelMaster::lastOpenedLevel() = 9;
    LevelMaster::currentLevel() = 5;
    LevelMaster::WinLevel();
    EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 5);
    EXPECT_EQ(LevelMaster::lastOpenedLevel(), 5);
}

TEST_F(LevelMasterTest, NextLevelIdStaysWithinTheLevels) {
    // The result is the current level plus one, held between 1 and 22: -5 gives 1 and 30 gives 22.
    // For INT_MAX the upper limit has to apply before one is added, since the sum would overflow
    // an int.
    const std::vector<std::pair<int, int>> cases = {{1, 2},  {21, 22}, {22, 22},     {0, 1},
                                                    {-5, 1}, {30, 22}, {INT_MAX, 22}};
    for (auto [current, next] : cases) {
        LevelMaster::currentLevel() = current;
        EXPECT_EQ(LevelMaster::GetNextLevelID(), next) << current;
    }
}

TEST_F(LevelMasterTest, LoadLevelReportsMakesCurrentAndLoadsAsynchronously) {
    WriteScene("5", R"({"objects": [{"name": "Five"}]})");
    LevelMaster::LoadLevel(5);
    ASSERT_EQ(Analytics().Events().size(), 1u);
    EXPECT_EQ(Analytics().Events()[0], (engine::MemoryAnalytics::Event{"LoadLevel", {{"Level", 5}}}));
    EXPECT_EQ(LevelMaster::currentLevel(), 5) << "current at once, while the old scene still runs";
    EXPECT_EQ(engine->PendingSceneName(), "5");
    // The scene is only pending until this frame step makes it active.
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "5");
    EXPECT_EQ(LevelMaster::currentLevel(), 5);
}

TEST_F(LevelMasterTest, ASecondObjectRemovesTheFirstOnesComponent) {
    auto first = MakeLevelMaster();
    EXPECT_TRUE(LevelMaster::instance() == first);
    Prefs().SetInt("LAST_OPENED_LEVEL", 6);
    auto second = MakeLevelMaster();
    EXPECT_FALSE(first) << "the older component goes";
    // The Ref still leads to the removed component, so its object can be reached although `first`
    // now tests false.
    EXPECT_TRUE(first->Object().IsAlive()) << "its object stays";
    EXPECT_TRUE(second);
    EXPECT_TRUE(LevelMaster::instance() == first) << "not replaced";
    EXPECT_EQ(LevelMaster::lastOpenedLevel(), 6) << "the second one read the store too";

    // Nobody counts as registered now, so the next one takes the place.
    auto third = MakeLevelMaster();
    // The third object finds a dead instance and takes over without removing anything, so `second`
    // lives on unregistered beside it.
    EXPECT_TRUE(LevelMaster::instance() == third);
    EXPECT_TRUE(second);
}
