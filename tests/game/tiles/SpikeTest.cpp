// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "game/flow/FlowFixture.h"

using game::GameStates;

namespace {

// Drops the character, and then a crate, onto spike triggers to check who dies and how often. The
// kill is caught in the frame where it happens, since the character's Ref is already empty after
// it; the remains and the sound are counted one frame later.
class SpikeTest : public flowtest::FlowTest {};

// A spike's trigger standing on the floor.
std::string SpikeAt(const std::string& name, float x) {
    // At y = 0.25 and 0.5 high, the trigger reaches from the floor at 0 up to 0.5. The text begins
    // with a comma because it is appended after other objects.
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0.25],
              "components": [{"type": "BoxCollider2D", "size": [1, 0.5], "isTrigger": true},
                             {"type": "Spike"}]})";
}

}  // namespace

TEST_F(SpikeTest, KillsTheCharacterThatFallsOnItOnce) {
    // Two spikes side by side: the character lands on both in the same physics step.
    WriteLevel("1", "[0, 3]", SpikeAt("Spike A", -0.4f) + SpikeAt("Spike B", 0.4f) + AudioObject(3));
    WriteLevel("2");
    engine->LoadSceneNow("1");
    Frames(1);
    engine::Ref<game::PlayerControls> pc = Player();
    for (int i = 0; i < 60 && !pc->killed; ++i) Frames(1);
    ASSERT_TRUE(pc->killed);
    EXPECT_EQ(game::GameMaster::instance()->state, GameStates::WIN) << "the kill came before the frame steps";
    EXPECT_FALSE(pc);
    Frames(1);
    // Both spikes, spanning -0.9 to 0.1 and -0.1 to 0.9, lie under the character, yet there is one
    // body and one splat.
    EXPECT_EQ(CountRoots("DeadPlayer"), 1);
    EXPECT_EQ(Plays("sounds/splat.wav"), 1u);
    EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 1);
}

TEST_F(SpikeTest, LeavesCratesAlone) {
    // The character waits ten units to the left, so only the crate meets the spike.
    WriteLevel("1", "[-10, 0.6]", SpikeAt("Spike", 0) + R"(,
      {"name": "Crate", "tag": "Crate", "position": [0, 3],
       "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})");
    engine->LoadSceneNow("1");
    Frames(60);
    EXPECT_EQ(CountRoots("Crate"), 1);
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->killed);
    EXPECT_EQ(CountRoots("DeadPlayer"), 0);
}
