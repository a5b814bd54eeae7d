// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "engine/render/ParticleEffect.h"

using flowtest::FlowTest;

namespace {

class PlayerControlsTest : public FlowTest {
protected:
    // Loads level "1" and runs its first frame: the character is spawned and registered.
    void StartLevel(const std::string& spawn = "[0, 0.6]", const std::string& extra = "") {
        WriteLevel("1", spawn, extra);
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
        Player()->OnJump.SubscribeUnowned([this] { ++jumps; });
    }
    int jumps = 0;
};

// Calls Kill on the character twice in its frame step, and notes whether the character
// is still there for the rest of that frame.
class DoubleKiller : public engine::Component {
public:
    bool armed = false;
    bool aliveAfterKill = false;
    void Update() override {
        if (!armed) return;
        armed = false;
        game::PlayerControls::player()->Kill();
        game::PlayerControls::player()->Kill();
        aliveAfterKill = game::PlayerControls::player()->Object().IsAlive();
    }
};

}  // namespace

// The three rays start at the pivot and the two edges of the collider; any of them within
// 0.55 of the height jumps. A ray that meets nothing reads as a hit at y = 0.
TEST_F(PlayerControlsTest, GroundTestTable) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        float scale;
        bool jumps;
    };
    // A platform from x = -2 to 2 with its top at y = 5, well above the y = 0 of a miss.
    const std::string platform = R"(, {"name": "Platform", "position": [0, 4.5],
                                      "components": [{"type": "BoxCollider2D", "size": [4, 1]}]})";
    const std::vector<Case> cases = {
        {"centre over the platform", {0, 5.5f}, 1, true},
        {"only the left edge over it", {2.4f, 5.5f}, 1, true},
        {"only the right edge over it", {-2.4f, 5.5f}, 1, true},
        {"centre, just within the limit", {0, 5.54f}, 1, true},
        {"too high above it", {0, 5.6f}, 1, false},
        {"no edge over it", {2.6f, 5.5f}, 1, false},
        {"scaled twice: the edge lies a whole unit out", {2.9f, 6.0f}, 2, true},
        {"scaled twice: within 0.55 of two units", {0, 6.05f}, 2, true},
        {"scaled twice: above 0.55 of two units", {0, 6.2f}, 2, false},
        {"nothing below, close to y = 0", {30, 0.5f}, 1, true},
        {"nothing below, above 0.55 from y = 0", {30, 0.6f}, 1, false},
        {"nothing below, under y = 0", {30, -3}, 1, true},
    };
    // Without gravity the character stays where it is made, so the rays see exactly that
    // height. (Moving it between frames would not do: the walk's move asked for in the
    // last frame would carry it back.)
    WritePlayer(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        jumps = 0;
        StartLevel("[" + std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + "]", platform);
        Player()->Object().transform.SetLocalScale({c.scale, c.scale, 1});
        Press("Jump");
        Frames(1);
        EXPECT_EQ(jumps, c.jumps ? 1 : 0);
        EXPECT_EQ(PlayerBody()->Velocity().y, c.jumps ? Player()->jumpForce : 0.0f);
    }
}

TEST_F(PlayerControlsTest, JumpsAgainRightAfterTakeOffButNotInTheAir) {
    WritePlayer(0.5f);  // pivot at the feet: right after take-off it is still within the limit
    StartLevel("[0, 0.1]");
    Frames(10);  // settle on the floor
    ASSERT_NEAR(PlayerPosition().y, 0.015f, 0.01f);

    Press("Jump");
    Frames(1);
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(PlayerBody()->Velocity().y, 5);

    Frames(1);  // rising, slowed by gravity, still close to the floor
    ASSERT_LT(PlayerBody()->Velocity().y, 5);
    ASSERT_LT(PlayerPosition().y, 0.55f);
    // The vertical velocity is replaced: a new force gives exactly that, not a sum.
    Player()->jumpForce = 4;
    Press("Jump");
    Frames(1);
    EXPECT_EQ(jumps, 2);
    EXPECT_FLOAT_EQ(PlayerBody()->Velocity().y, 4);

    Frames(6);
    ASSERT_GT(PlayerPosition().y, 0.6f);
    const float before = PlayerBody()->Velocity().y;
    Press("Jump");
    Frames(1);
    EXPECT_EQ(jumps, 2) << "no jump in the air";
    EXPECT_LT(PlayerBody()->Velocity().y, before);

    // Holding the button does not repeat the jump once landed.
    Frames(40);
    ASSERT_NEAR(PlayerPosition().y, 0.015f, 0.01f);
    Frames(3);
    EXPECT_EQ(jumps, 2);
}

TEST_F(PlayerControlsTest, WalksByFrameTimeAndStandsStillWithBothButtons) {
    StartLevel("[0, 0.6]", AudioObject());
    Frames(10);
    auto anim = Player()->animatorController();
    ASSERT_TRUE(anim);

    // A move asked for in one frame is made at the next frame's physics step, so the
    // distance is measured from one frame into the walk.
    Hold("Right");
    Frames(1);
    const float x0 = PlayerPosition().x;
    Frames(15);
    EXPECT_NEAR(PlayerPosition().x - x0, 15 * 5 * kFrame, 0.02f);  // speed 5 per second
    EXPECT_TRUE(anim->GetBool("move"));
    EXPECT_EQ(Plays("sounds/move.wav"), 1u) << "one walking sound, not restarted every frame";

    Hold("Left");
    Frames(1);
    const float x1 = PlayerPosition().x;
    Frames(10);
    EXPECT_NEAR(PlayerPosition().x, x1, 1e-4f);
    EXPECT_FALSE(anim->GetBool("move"));

    Release("Right");
    Frames(1);
    const float x2 = PlayerPosition().x;
    Frames(6);
    EXPECT_NEAR(PlayerPosition().x - x2, -6 * 5 * kFrame, 0.02f);
    EXPECT_TRUE(anim->GetBool("move"));
}

TEST_F(PlayerControlsTest, TheKeyboardWalksAndJumpsToo) {
    StartLevel();
    Frames(10);
    HoldKey(engine::Key::Right);
    Frames(1);
    const float x0 = PlayerPosition().x;
    Frames(6);
    EXPECT_NEAR(PlayerPosition().x - x0, 1, 0.02f);
    HoldKey(engine::Key::Left);
    Frames(1);
    const float x1 = PlayerPosition().x;
    Frames(6);
    EXPECT_NEAR(PlayerPosition().x, x1, 1e-4f) << "both arrows: standing still";

    HoldKey(engine::Key::Space);
    Frames(1);
    EXPECT_EQ(jumps, 1);
    Frames(3);
    EXPECT_EQ(jumps, 1) << "holding Space does not repeat the jump";

    HoldKey(engine::Key::Space, false);
    Frames(60);
    ASSERT_NEAR(PlayerBody()->Velocity().y, 0, 0.01f) << "landed again";
    HoldKey(engine::Key::Up);
    Frames(1);
    EXPECT_EQ(jumps, 2) << "Up jumps as Space does";
}

// The walk is a position move: gravity still pulls the character down while it walks,
// and a wall still stops it.
TEST_F(PlayerControlsTest, WalksOffALedgeFallsAndStopsAtAWall) {
    const std::string scenery = R"(,
      {"name": "Ledge", "position": [-1, 1.5], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
      {"name": "Wall", "position": [4.5, 2], "components": [{"type": "BoxCollider2D", "size": [1, 4]}]})";
    StartLevel("[0, 2.6]", scenery);
    Frames(10);
    ASSERT_NEAR(PlayerPosition().y, 2.515f, 0.01f);
    auto anim = Player()->animatorController();

    Hold("Right");
    int fallingFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (std::fabs(PlayerBody()->Velocity().y) < 0.1f) continue;
        ++fallingFrames;
        EXPECT_FALSE(anim->GetBool("move")) << "no walking look while falling, frame " << i;
    }
    EXPECT_GT(fallingFrames, 5);
    EXPECT_NEAR(PlayerPosition().y, 0.515f, 0.01f) << "landed on the floor";
    EXPECT_NEAR(PlayerPosition().x, 3.5f, 0.03f) << "against the wall, not through it";
}

TEST_F(PlayerControlsTest, KilledTwiceInOneFrameLeavesOneBodyOneSplatAndOneWin) {
    WriteLevel("2");
    StartLevel("[2, 0.6]", AudioObject(3));
    Frames(10);
    const engine::Vec3 at = PlayerPosition();
    auto killer = engine->CreateObject("Killer")->AddComponent<DoubleKiller>();
    engine::Ref<game::PlayerControls> killed = Player();
    killer->armed = true;
    Frames(1);

    EXPECT_TRUE(killer->aliveAfterKill) << "removed at the end of the frame, not at once";
    EXPECT_TRUE(killed->killed);
    EXPECT_FALSE(killed) << "removed";
    EXPECT_EQ(CountRoots("Player"), 0);
    EXPECT_EQ(CountRoots("DeadPlayer"), 1);
    for (auto& o : engine->AllRootObjects())
        if (o->name == "DeadPlayer") {
            EXPECT_NEAR(o->transform.Position().x, at.x, 1e-3f);
            EXPECT_NEAR(o->transform.Position().y, at.y, 1e-3f);
            EXPECT_EQ(o->transform.Rotation(), 90);
        }
    EXPECT_EQ(Plays("sounds/splat.wav"), 1u);

    // One fade: the music loses at most one step a frame (two fades would lose two).
    Frames(4);
    auto music = game::AudioMaster::instance()->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music);
    EXPECT_LT(music->volume, 1);
    EXPECT_GE(music->volume, 1 - 5 * 0.04f - 1e-4f);

    // The level controller saw it in the frame after the kill, and wins once.
    EXPECT_EQ(game::GameMaster::instance()->state, game::GameStates::WIN);
    EXPECT_EQ(Prefs().GetInt("LAST_OPENED_LEVEL"), 1);
    Seconds(2.5);
    EXPECT_EQ(EventLevels("LoadLevel"), std::vector<int>{2});
    EXPECT_EQ(Plays("sounds/splat.wav"), 1u);
}

TEST_F(PlayerControlsTest, KillOnACharacterRemovedOtherwiseDoesNothing) {
    StartLevel();
    engine::Ref<game::PlayerControls> gone = Player();
    engine->DestroyImmediate(gone->Object());
    gone->Kill();
    Frames(1);
    EXPECT_FALSE(gone->killed);
    EXPECT_EQ(CountRoots("DeadPlayer"), 0);
    EXPECT_EQ(game::GameMaster::instance()->state, game::GameStates::PLAY);
}

TEST_F(PlayerControlsTest, HideClearsDirectChildrenOnly) {
    StartLevel();
    engine::SceneObject& o = Player()->Object();
    Player()->Hide();
    auto child = [&](const std::string& name) -> engine::SceneObject& {
        for (auto& c : o.Children())
            if (c->name == name) return *c;
        throw std::runtime_error("no child " + name);
    };
    EXPECT_EQ(child("Look").GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(child("Dust").GetComponent<engine::SpriteRenderer>()->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_FALSE(child("Dust").ActiveSelf());
    EXPECT_TRUE(child("Look").ActiveSelf());
    EXPECT_EQ(o.GetComponent<engine::SpriteRenderer>()->color, engine::Color{}) << "the root's own sprite stays";
    EXPECT_EQ(child("Dust").Children()[0]->GetComponent<engine::SpriteRenderer>()->color, engine::Color{})
        << "grandchildren are not visited";
}

TEST_F(PlayerControlsTest, ASecondLiveCharacterRemovesItself) {
    StartLevel();
    engine::Ref<game::PlayerControls> first = Player();
    auto tmpl = engine::ContentLoader::Of(*engine).LoadTemplate("Player");
    auto second = engine->Instantiate(tmpl, {5, 1, 0}, 0);
    EXPECT_FALSE(second) << "removed during its creation";
    EXPECT_TRUE(Player() == first);
    EXPECT_TRUE(first);
}

TEST_F(PlayerControlsTest, WalkingSpeedDoesNotDependOnTheFrameRate) {
    // Frames shorter than the 0.02 s physics step (60 and 144 Hz displays) must walk as
    // far in a second as 30 frames a second do.
    for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(1.0f / frame);
        NewGame();
        StartLevel("[0, 0.6]", AudioObject());
        for (int i = 0; i < 10; ++i) engine->RunFrame(frame);
        Hold("Right");
        engine->RunFrame(frame);
        const float x0 = PlayerPosition().x;
        const int frames = static_cast<int>(std::lround(1.0f / frame));
        for (int i = 0; i < frames; ++i) engine->RunFrame(frame);
        EXPECT_NEAR(PlayerPosition().x - x0, 5.0f, 0.15f);  // speed 5 for one second
        Release("Right");
        engine->RunFrame(frame);
    }
}
