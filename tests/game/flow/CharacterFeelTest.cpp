// SPDX-License-Identifier: MIT
// How the real character (content/templates/Player.json) stands, slides and rides, and how
// a crate slides: on the rocking boats' decks, after a push, against walls, with the
// repository's templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "game/hazards/PropsFixture.h"

namespace {

class CharacterFeelTest : public hazardstest::PropsTest {
protected:
    CharacterFeelTest() { UseRealContent(); }
};

}  // namespace

// A boat rocks 10 degrees either way in 4 s and drifts about. Standing still on its deck,
// the character rides it (it has no grip of its own) and a press of Jump jumps at once,
// whatever the tilt: sampled every quarter second through a whole rock, each from a fresh
// start, at 30 and at 60 frames a second.
TEST_F(CharacterFeelTest, TheDeckJumpAtEveryTiltTheBoatsReach) {
    for (const int fps : {30, 60})
        for (const std::string boat : {"Boat", "MooredBoat"}) {
            const float dt = 1.0f / static_cast<float>(fps);
            float lowest = 0, highest = 0;
            for (int k = 0; k < 32; ++k) {
                const double wait = 0.8 + 0.25 * k;
                SCOPED_TRACE(boat + " at " + std::to_string(fps) + " fps, " + std::to_string(wait) + " s aboard");
                NewGame();
                WriteLevel("1", "[-0.3, 5]", R"(, {"template": ")" + boat + R"(", "position": [0, 3]})");
                engine->LoadSceneNow("1");
                for (int i = 0; i < static_cast<int>(wait * fps + 0.5); ++i) engine->RunFrame(dt);
                ASSERT_TRUE(Player());
                engine::SceneObject& hull = Find(boat, "Hull");
                const engine::Vec3 p = PlayerPosition(), h = hull.transform.Position();
                // On the deck: over the hull, the pivot half the height above the deck's top
                // (0.155 over the hull's centre), give or take the tilt under the corner it
                // rests on (0.09) and the hull's move in this frame's step, which carries the
                // character only at the next physics step (up to 0.15).
                ASSERT_LT(std::fabs(p.x - h.x), 1.4f) << "slid off the deck";
                ASSERT_NEAR(p.y - h.y, 0.655f, 0.25f) << "not on the deck";
                const float tilt = std::remainder(hull.transform.Rotation(), 360.0f);
                lowest = std::min(lowest, tilt);
                highest = std::max(highest, tilt);
                int jumps = 0;
                Player()->OnJump.SubscribeUnowned([&jumps] { ++jumps; });
                Press("Jump");
                engine->RunFrame(dt);
                EXPECT_EQ(jumps, 1) << "at a tilt of " << tilt;
                EXPECT_GT(PlayerBody()->Velocity().y, 5);
            }
            EXPECT_LT(lowest, -9) << boat;
            EXPECT_GT(highest, 9) << boat;
        }
}

// Sideways motion that the physics gives the character is gone within a third of a second
// (ten frames), and then it stays where it is: on the ground, in the air, at a wall.
TEST_F(CharacterFeelTest, SidewaysMotionFromThePhysicsDiesOut) {
    struct Case {
        const char* what;
        std::string spawn, scenery;
        std::function<void()> cause;
    };
    const auto push = [this](float vx) {
        const engine::Vec2 v = PlayerBody()->Velocity();
        PlayerBody()->SetVelocity({vx, v.y});
    };
    const std::vector<Case> cases = {
        {"on the ground, a sliding crate runs into it", "[0, 0.6]",
         R"(, {"template": "Crate", "name": "Crate", "position": [-2, 0.5]})",
         [this] { Root("Crate").GetComponent<engine::Body2D>()->SetVelocity({8, 0}); }},
        {"on the ground, pushed as a teleporter pushes", "[0, 0.6]", "", [&push] { push(10); }},
        {"in the air, pushed", "[0, 6]", "", [&push] { push(-6); }},
        {"pushed off a wall it stood against", "[1.1, 0.6]",
         R"(, {"name": "Wall", "position": [2, 2], "components": [{"type": "BoxCollider2D", "size": [1, 4]}]})",
         [&push] { push(-8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        WriteLevel("1", c.spawn, c.scenery);
        engine->LoadSceneNow("1");
        Frames(c.spawn == "[0, 6]" ? 2 : 20);
        ASSERT_TRUE(Player());
        const float start = PlayerPosition().x;
        c.cause();
        // The frame in which the cause has moved it, then ten more.
        for (int i = 0; i < 30 && std::fabs(PlayerPosition().x - start) < 0.02f; ++i) Frames(1);
        ASSERT_GT(std::fabs(PlayerPosition().x - start), 0.02f) << "the cause did not move it";
        Frames(10);
        EXPECT_EQ(PlayerBody()->Velocity().x, 0);
        const float x = PlayerPosition().x;
        Frames(30);
        EXPECT_NEAR(PlayerPosition().x, x, 1e-3f) << "and it stays";
    }
}

// A crate the character pushes against a wall face while both fall slides down the face as
// fast as it would fall alone: nothing grips a wall.
TEST_F(CharacterFeelTest, ACratePushedAgainstAWallSlidesDownIt) {
    WriteLevel("1", "[-1.4, 4]", R"(, {"name": "Wall", "position": [-3.5, 4], "components": [{"type": "BoxCollider2D", "size": [1, 8]}]},
                                     {"template": "Crate", "name": "Crate", "position": [-2.49, 4.2]})");
    engine->LoadSceneNow("1");
    Frames(1);
    ASSERT_TRUE(Player());
    Hold("Left");
    Frames(3);  // the character walks into the crate, the crate into the wall
    engine::SceneObject& crate = Root("Crate");
    const float y0 = crate.transform.Position().y;
    const float v0 = crate.GetComponent<engine::Body2D>()->Velocity().y;
    Frames(12);
    const float t = 12 * kFrame;
    const float freeFall = -v0 * t + 0.5f * 9.81f * t * t;
    EXPECT_NEAR(crate.transform.Position().x, -2.5f, 0.02f) << "pressed against the wall";
    EXPECT_GT(y0 - crate.transform.Position().y, 0.95f * freeFall) << "held up by the wall";
}

// What is left of the character lies flat where it died when what is under it holds its
// middle; killed with its middle past a block's edge, it slides off and lies flat below.
TEST_F(CharacterFeelTest, TheDeadBodyRestsOnWhatIsUnderIt) {
    struct Case {
        float pastTheEdge;  // the character's centre, right of the block's edge at x = 0
        bool staysOnTheBlock;
    };
    for (const Case& c : std::vector<Case>{{-1, true}, {0, true}, {0.1f, false}, {0.25f, false}, {0.38f, false}}) {
        SCOPED_TRACE(c.pastTheEdge);
        NewGame();
        // A block two high whose right edge is at x = 0 (its top at y 2), on the floor (top at 0).
        WriteLevel("1", "[" + std::to_string(c.pastTheEdge) + ", 2.6]",
                   R"(, {"name": "Block", "position": [-1, 1], "components": [{"type": "BoxCollider2D", "size": [2, 2]}]})");
        engine->LoadSceneNow("1");
        Seconds(0.5);
        ASSERT_TRUE(Player());
        ASSERT_NEAR(PlayerPosition().y, 2.5f, 0.02f) << "standing on the block";
        Player()->Kill();
        Seconds(2);
        ASSERT_EQ(Roots("DeadPlayer").size(), 1u);
        const engine::SceneObject& body = *Roots("DeadPlayer").front();
        EXPECT_NEAR(std::remainder(body.transform.Rotation(), 360.0f), 90, 1e-3f) << "lying flat, the right way up";
        // The body is 0.3 high, its middle 0.35 under its object's position.
        const float lyingAt = body.transform.Position().y - 0.35f - 0.15f;
        if (c.staysOnTheBlock) {
            EXPECT_NEAR(lyingAt, 2, 0.03f);
            EXPECT_NEAR(body.transform.Position().x, c.pastTheEdge, 1e-3f) << "where it died";
        } else {
            EXPECT_NEAR(lyingAt, 0, 0.03f) << "on the floor below";
            EXPECT_GT(body.transform.Position().x - 0.6f, 0) << "clear of the block";
        }
    }
}
