// SPDX-License-Identifier: MIT
// The repository's prop templates, loaded from content/ into small levels with the real
// character: the spawner's block crushes it, the boat carries it, the spike wheel kills it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/hazards/Boater.h"
#include "game/hazards/PropsFixture.h"
#include "game/hazards/ObjectSpawner.h"
#include "game/hazards/Rotator.h"

using game::GameStates;

namespace {

class PropTemplatesTest : public hazardstest::PropsTest {
protected:
    PropTemplatesTest() { UseRealContent(); }
};

}  // namespace

// Standing where a block lands: the spawner over the character drops it 2 s in, and the
// block crushes it. Before that, nothing has happened.
TEST_F(PropTemplatesTest, SpawnersBlockCrushesTheCharacterUnderIt) {
    WriteLevel("1", "[2, 0.6]", R"(, {"template": "Spawner", "position": [2, 7],
                                     "override": {"ObjectSpawner": {"random": false}}})");
    WriteLevel("2");
    engine->LoadSceneNow("1");
    Seconds(2);
    ASSERT_TRUE(Player());
    EXPECT_TRUE(Roots("RainBlock").empty());
    EXPECT_EQ(game::GameMaster::instance()->state, GameStates::PLAY);
    Seconds(1.8);
    EXPECT_TRUE(Player()->killed);
    EXPECT_EQ(game::GameMaster::instance()->state, GameStates::WIN);
    EXPECT_EQ(Roots("RainBlock").size(), 1u) << "the block stays where it crushed";
}

// The character dropped onto the boat lands on its deck and rides it while the hull rocks
// and drifts; the anchor stays put.
TEST_F(PropTemplatesTest, BoatCarriesTheCharacterOnItsDeck) {
    WriteLevel("1", "[-0.3, 5]", R"(, {"template": "Boat", "position": [0, 3]})");
    engine->LoadSceneNow("1");
    engine::SceneObject& hull = Find("Boat", "Hull");
    ASSERT_TRUE(hull.GetComponent<game::Boater>());
    ASSERT_FALSE(hull.GetComponent<engine::BoxCollider2D>()->isTrigger);
    Seconds(0.8);
    ASSERT_TRUE(Player());
    for (int frame = 0; frame < 15; ++frame) {
        Frames(1);
        // On the deck: the character's centre half its height above the deck's top (0.155
        // over the hull's centre), give or take the tilt under its feet.
        const engine::Vec3 p = PlayerPosition();
        const engine::Vec3 h = hull.transform.Position();
        ASSERT_LT(std::fabs(p.x - h.x), 1.4f);
        EXPECT_NEAR(p.y - h.y, 0.655f, 0.15f) << "frame " << frame;
    }
    EXPECT_NE(hull.transform.Rotation(), 0) << "the hull rocks";
    EXPECT_EQ(Root("Boat").transform.Position(), (engine::Vec3{0, 3, 0}));
}

// Walking into the turning wheel kills the character, at whatever angle the wheel is.
TEST_F(PropTemplatesTest, SpikeWheelKillsTheCharacterWalkingIntoIt) {
    WriteLevel("1", "[-3, 0.6]", R"(, {"template": "SpikeWheel", "position": [1, 1.4]})");
    WriteLevel("2");
    engine->LoadSceneNow("1");
    engine::SceneObject& wheel = Root("SpikeWheel");
    Seconds(0.5);
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->killed) << "the wheel reaches too far";
    EXPECT_GT(std::fabs(std::remainder(wheel.transform.Rotation(), 360.0f)), 30.0f) << "the wheel turns";
    Hold("Right");
    Seconds(1);
    EXPECT_TRUE(Player()->killed);
    EXPECT_LT(PlayerPosition().x, 1.0f) << "killed on the way in, not after passing through";
}
