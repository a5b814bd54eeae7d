// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/hazards/HazardsFixture.h"

using game::Water;

namespace {

// Underwater levels: "Water" switches the supply on, "Bubble" is an air pickup on the floor
// at x = 3, "Bar" the air slider.
class WaterTest : public hazardstest::HazardsTest {
protected:
    static constexpr const char* kWater = R"(, {"name": "Water", "components": [{"type": "Water"}]})";
    static constexpr const char* kBubble = R"(, {"name": "Bubble", "position": [3, 0.5],
        "components": [{"type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true}, {"type": "Oxygen"}]})";
    static constexpr const char* kBar = R"(, {"name": "Bar", "components": [{"type": "Slider"}, {"type": "AirSlider"}]})";

    void Start(const std::string& name, const std::string& objects, double effectSeconds = 0.001) {
        WriteLevel(name, "[0, 0.6]", Sounds(effectSeconds) + objects);
        engine->LoadSceneNow(name);
        Frames(1);
        ASSERT_TRUE(Player());
    }
    // Drains one frame of 1/30 s takes.
    static constexpr float kFrameDrain = Water::kDrainPerSecond * kFrame;
};

}  // namespace

// A full supply lasts 20 seconds. Then the character drowns, once, while the air goes on
// falling and the kill is asked for every frame.
TEST_F(WaterTest, TheCharacterDrownsTwentySecondsIn) {
    Start("1", kWater);
    engine::Ref<game::PlayerControls> pc = Player();
    EXPECT_TRUE(Water::isActive());
    Seconds(19.9);
    EXPECT_FALSE(pc->killed);
    EXPECT_NEAR(Water::air(), 1 - 598 * kFrameDrain, 1e-4f);
    Seconds(0.2);
    EXPECT_TRUE(pc->killed);
    const float atDeath = Water::air();
    EXPECT_LE(atDeath, 0);
    Seconds(1);
    EXPECT_NEAR(Water::air(), atDeath - 30 * kFrameDrain, 1e-4f);
    EXPECT_EQ(CountRoots("DeadPlayer"), 1);
    EXPECT_EQ(Plays("sounds/splat.wav"), 1u);
}

// Air is added and kept from 0 to 1, also from below 0 (after the character drowned); each
// addition breathes.
TEST_F(WaterTest, AddAirKeepsTheSupplyFromEmptyToFull) {
    struct Case {
        float air, count, expected;
    };
    const std::vector<Case> cases = {
        {0.9f, 0.5f, 1.0f}, {0.4f, 0.25f, 0.65f}, {-0.3f, 0.2f, 0.0f}, {-0.3f, 0.5f, 0.2f}, {1.0f, 0.1f, 1.0f},
    };
    Start("1", "");
    std::uint64_t breaths = Breaths();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.air) + " + " + std::to_string(c.count));
        Water::air() = c.air;
        Water::AddAir(c.count);
        EXPECT_NEAR(Water::air(), c.expected, 1e-6f);
        Frames(1);  // the sound starts in the frame's audio step, and its millisecond is over by the next
        EXPECT_EQ(Breaths(), ++breaths);
    }
}

// Each entry of the character into the same bubble gives another random 0.1 to 0.6; a crate
// gives nothing; the bubble stays; a breath that still plays is not started again.
TEST_F(WaterTest, ABubbleGivesAirAtEveryEntry) {
    Start("1", std::string(kWater) + kBubble + R"(, {"name": "Crate", "tag": "Crate", "position": [-3, 0.45],
        "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.9, 0.9]}]})",
          3);
    std::vector<float> gains;
    for (int i = 0; i < 3; ++i) {
        Water::air() = 0.2f;
        MoveTo(Player()->Object(), 3, 0.5f);
        Frames(3);
        gains.push_back(Water::air() + 3 * kFrameDrain - 0.2f);
        MoveTo(Player()->Object(), 0, 0.5f);
        Frames(3);
    }
    for (float g : gains) {
        EXPECT_GE(g, 0.1f - 1e-4f);
        EXPECT_LE(g, 0.6f + 1e-4f);
    }
    EXPECT_FALSE(gains[0] == gains[1] && gains[1] == gains[2]) << "three draws, not one";
    EXPECT_EQ(Breaths(), 1u) << "all three within the three seconds of the first breath";
    EXPECT_TRUE(Find("Bubble"));

    Player()->Object().transform.SetPosition({-8, 0.5f, 0});
    const float before = Water::air();
    MoveTo(*Find("Crate"), 3, 0.45f);
    Frames(3);
    EXPECT_NEAR(Water::air(), before - 3 * kFrameDrain, 1e-5f);
}

// The bar shows the air every frame. The supply ends with the level's water (the air keeps its
// value) and the next water level starts full again.
TEST_F(WaterTest, TheBarFollowsTheAirAndTheNextWaterRefills) {
    Start("1", std::string(kWater) + kBar);
    engine::Ref<engine::Slider> bar = Find("Bar")->GetComponent<engine::Slider>();
    Seconds(2);
    EXPECT_NEAR(Water::air(), 1 - 61 * kFrameDrain, 1e-4f);
    EXPECT_EQ(bar->Value(), Water::air());
    Water::AddAir(0.05f);
    Frames(1);
    EXPECT_EQ(bar->Value(), Water::air());

    WriteLevel("2", "[0, 0.6]", kBar);
    engine->LoadSceneNow("2");
    Frames(1);
    EXPECT_FALSE(Water::isActive());
    const float kept = Water::air();
    EXPECT_LT(kept, 1);

    engine->LoadSceneNow("1");
    Frames(1);
    EXPECT_TRUE(Water::isActive());
    EXPECT_NEAR(Water::air(), 1 - kFrameDrain, 1e-6f);
}

// Without water the bar removes itself in its first frame (after showing the air one last
// time), and nothing drains: the character lives on.
TEST_F(WaterTest, ALevelWithoutWaterDrainsNothing) {
    Water::air() = 0.3f;  // left over from an earlier water level
    WriteLevel("1", "[0, 0.6]", kBar);
    engine->LoadSceneNow("1");
    engine::Ref<engine::SceneObject> bar = Find("Bar");
    ASSERT_TRUE(bar);
    engine::Ref<engine::Slider> slider = bar->GetComponent<engine::Slider>();
    Frames(1);
    EXPECT_FALSE(bar);
    EXPECT_EQ(slider->Value(), 0.3f) << "the rest of its step still ran";
    Seconds(25);
    EXPECT_FALSE(Water::isActive());
    EXPECT_EQ(Water::air(), 0.3f);
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->killed);
}
