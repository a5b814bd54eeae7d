// SPDX-License-Identifier: MIT
// The falling block of the real content (templates FallingBlock, Crate, Player and the ground
// tiles) on a floor whose top is at y = 0: holding, crushing, crates and masses, and that
// what the player sees stays sound (nothing passes through anything, stacks stay still).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/setup/DefaultServices.h"
#include "engine/setup/EngineSetup.h"
#include "game/Register.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GameMaster.h"
#include "game/flow/PlayerControls.h"

namespace {

using engine::Vec2;

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";
constexpr float kStep = engine::Time::fixedDeltaTime;
// Sizes as the templates give them.
constexpr float kBlockHalf = 0.5f;
constexpr float kPlayerHalfHeight = 0.5f;
// Bodies rest this far apart (Box2D's polygon skin).
constexpr float kSkin = 0.015f;

// Writes the parent body's mass as it is when this component hears a trigger contact: put
// after a SideTrigger, it sees what the side trigger set before the block hears the same
// contact.
class MassProbe : public engine::Component {
public:
    std::vector<float> seen;
    void OnTriggerEnter2D(engine::BoxCollider2D&) override {
        seen.push_back(Object().Parent()->GetComponent<engine::Body2D>()->mass);
    }
};

class FallingBlockTest : public ::testing::Test {
protected:
    FallingBlockTest() {
        e = std::make_unique<engine::Engine>(engine::DefaultServices(kContent));
        engine::RegisterEngineComponents(engine::Registry::Of(*e));
        game::Register(*e);
        engine::InstallHeadlessSystems(*e);
        e->AddSystem(&buttons);
        for (int x = -12; x <= 12; ++x) Place("tiles/Ground", {float(x), -0.5f});
    }
    ~FallingBlockTest() override {
        e->RemoveSystem(&buttons);
        e.reset();
    }

    engine::Ref<engine::SceneObject> Place(const std::string& tmpl, Vec2 at) {
        return e->Instantiate(engine::ContentLoader::Of(*e).LoadTemplate(tmpl), {at.x, at.y, 0}, 0);
    }
    // A block whose bottom is `gap` above `top`.
    engine::Ref<engine::SceneObject> BlockOver(float x, float top, float gap) {
        return Place("FallingBlock", {x, top + gap + kBlockHalf});
    }
    // The character standing on the floor at x, settled.
    engine::Ref<game::PlayerControls> PlayerAt(float x) {
        Place("Player", {x, kPlayerHalfHeight + kSkin});
        Steps(5);
        return game::PlayerControls::player();
    }
    engine::Ref<engine::SceneObject> CrateAt(float x) { return Place("Crate", {x, kBlockHalf + kSkin}); }

    // One physics step per frame, so that frames count steps.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e->RunFrame(kStep);
    }
    // Steps until the block is held (at most `limit`); the number of steps taken.
    int StepsUntilHeld(engine::SceneObject& block, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (Held(block)) return i;
        }
        ADD_FAILURE() << "the block was never held";
        return -1;
    }

    static engine::Ref<engine::Body2D> BodyOf(engine::SceneObject& o) { return o.GetComponent<engine::Body2D>(); }
    static bool Held(engine::SceneObject& block) {
        auto rb = BodyOf(block);
        return rb->freezePositionY && rb->freezeRotation && !rb->freezePositionX;
    }
    static bool Released(engine::SceneObject& block) {
        auto rb = BodyOf(block);
        return !rb->freezePositionY && rb->freezeRotation && !rb->freezePositionX;
    }
    static engine::SceneObject& Child(engine::SceneObject& o, const std::string& name) {
        for (auto& c : o.Children())
            if (c->name == name) return *c;
        throw std::runtime_error("no child " + name);
    }
    static float Y(const engine::SceneObject& o) { return o.transform.Position().y; }
    static float X(const engine::SceneObject& o) { return o.transform.Position().x; }
    // How far the block's bottom is above the top of `below` (negative: sunk into it).
    static float Gap(const engine::SceneObject& block, const engine::SceneObject& below, float belowHalf) {
        return (Y(block) - kBlockHalf) - (Y(below) + belowHalf);
    }
    static float Speed(float drop) { return std::sqrt(2 * 9.81f * drop); }

    // Walks the character right until its x reaches `x` (at most three seconds), then stops.
    void WalkRightTo(game::PlayerControls& player, float x) {
        buttons.next.emplace_back("Right", true);
        for (int i = 0; i < 150 && player.IsAlive() && X(player.Object()) < x; ++i) Steps(1);
        buttons.next.emplace_back("Right", false);
        ASSERT_GE(X(player.Object()), x) << "the character did not get there";
    }

    std::unique_ptr<engine::Engine> e;
    flowtest::ScriptedButtons buttons;
};

// --- the character under a falling block ---------------------------------------------------

class DropOnThePlayerTest : public FallingBlockTest, public ::testing::WithParamInterface<float> {};

// From a short drop to one from the top of the screen: the block stops over the character
// before it can sink into it by more than one step of its fall, stays put for five steps,
// kills in the sixth, and then lands on what is left without passing through the floor.
TEST_P(DropOnThePlayerTest, StopsOverTheCharacterAndCrushesItInTheSixthStep) {
    const float drop = GetParam();
    auto player = PlayerAt(0);
    auto block = BlockOver(0, Y(player->Object()) + kPlayerHalfHeight, drop);
    StepsUntilHeld(*block);
    const float heldAt = Y(*block);
    const float gap = Gap(*block, player->Object(), kPlayerHalfHeight);
    EXPECT_GT(gap, -Speed(drop) * kStep) << "the block sank into the character";
    EXPECT_LT(gap, 0.35f) << "held before the character was under it";

    for (int step = 1; step <= 5; ++step) {
        Steps(1);
        ASSERT_FALSE(player->killed) << "killed in step " << step;
        ASSERT_EQ(Y(*block), heldAt) << "step " << step;
    }
    Steps(1);
    EXPECT_TRUE(player->killed);

    // The character is gone at the end of the frame: the block goes on down.
    float lowest = Y(*block);
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowest = std::min(lowest, Y(*block));
    }
    EXPECT_TRUE(Released(*block));
    EXPECT_LT(Y(*block), heldAt - 0.5f) << "the block did not fall on after the kill";
    EXPECT_GE(lowest - kBlockHalf, -0.02f) << "the block went into the floor";
}

INSTANTIATE_TEST_SUITE_P(DropHeights, DropOnThePlayerTest, ::testing::Values(0.5f, 1.0f, 3.0f, 6.0f, 9.0f),
                         [](const auto& p) { return "Drop" + std::to_string(int(p.param * 10)); });

// The character taken out from under the block once it is held; the block hears it leave
// in the step after. Seen leaving in the fifth step it survives; the sixth step kills
// before the leaving is heard.
TEST_F(FallingBlockTest, LeavingBeforeTheSixthStepSurvivesAndTheBlockFallsOn) {
    struct Case {
        int stepsUntilLeavingIsSeen;
        bool killed;
    };
    for (const Case c : {Case{1, false}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE("leaving seen in step " + std::to_string(c.stepsUntilLeavingIsSeen));
        auto player = PlayerAt(0);
        auto block = BlockOver(0, Y(player->Object()) + kPlayerHalfHeight, 3);
        StepsUntilHeld(*block);
        Steps(c.stepsUntilLeavingIsSeen - 1);
        player->Object().transform.SetPosition({3, Y(player->Object()), 0});
        Steps(1);
        EXPECT_EQ(player->killed, c.killed);
        EXPECT_TRUE(Released(*block));
        Steps(60);
        EXPECT_NEAR(Y(*block), kBlockHalf + kSkin, 0.01f) << "the block did not fall on to the floor";
        EXPECT_EQ(player->killed, c.killed) << "the count went on after the character had left";

        e->DestroyImmediate(*block);
        if (player) e->DestroyImmediate(player->Object());
        for (auto& root : e->AllRootObjects())
            if (root->name == "DeadPlayer") e->DestroyImmediate(*root);
    }
}

// Out after five steps and back under the block as it falls on: the count starts again.
TEST_F(FallingBlockTest, ComingBackUnderTheFallingBlockCountsAfresh) {
    auto player = PlayerAt(0);
    auto block = BlockOver(0, Y(player->Object()) + kPlayerHalfHeight, 3);
    StepsUntilHeld(*block);
    Steps(4);
    const float x = X(player->Object()), y = Y(player->Object());
    player->Object().transform.SetPosition({3, y, 0});
    Steps(2);  // the leaving is heard, the block is let go and falls a step
    ASSERT_TRUE(Released(*block));
    player->Object().transform.SetPosition({x, y, 0});
    StepsUntilHeld(*block, 2);
    Steps(5);
    EXPECT_FALSE(player->killed) << "the count went on from before the leaving";
    Steps(1);
    EXPECT_TRUE(player->killed);
}

// A block hanging in the air (its height frozen by the level) is not falling when the
// character walks in under it: no crush, and it stays up as long as the character does.
TEST_F(FallingBlockTest, WalkingUnderABlockThatIsNotFallingDoesNotCrushAndKeepsItUp) {
    auto player = PlayerAt(-3);
    auto block = BlockOver(0, Y(player->Object()) + kPlayerHalfHeight, 0.2f);
    BodyOf(*block)->freezePositionY = true;
    const float hangsAt = Y(*block);
    ASSERT_NO_FATAL_FAILURE(WalkRightTo(*player, 0));
    ASSERT_TRUE(Held(*block));
    Steps(150);  // three seconds under it
    EXPECT_FALSE(player->killed);
    EXPECT_EQ(Y(*block), hangsAt);

    ASSERT_NO_FATAL_FAILURE(WalkRightTo(*player, 2.5f));
    EXPECT_TRUE(Released(*block));
    Steps(60);
    EXPECT_NEAR(Y(*block), kBlockHalf + kSkin, 0.01f) << "let go, the block falls behind the character";
    EXPECT_FALSE(player->killed);
}

// As a level sets it up: the block rests on a tile above the character's path, and the tile
// is taken away (a hide-tiles button) while the character stands under it.
TEST_F(FallingBlockTest, BlockOnARemovableTileCrushesTheCharacterUnderItWhenTheTileGoes) {
    auto tile = Place("tiles/Stone", {0, 2.5f});
    auto block = BlockOver(0, 3, kSkin);
    auto player = PlayerAt(-4);
    ASSERT_NO_FATAL_FAILURE(WalkRightTo(*player, 0));
    const float restsAt = Y(*block);
    Steps(50);
    EXPECT_FALSE(player->killed);
    EXPECT_FALSE(Held(*block)) << "the character under the tile is not under the block";
    EXPECT_NEAR(Y(*block), restsAt, 0.001f);

    tile->SetActive(false);
    StepsUntilHeld(*block, 50);
    EXPECT_GT(Gap(*block, player->Object(), kPlayerHalfHeight), 0) << "held over the head, not in it";
    Steps(5);
    EXPECT_FALSE(player->killed);
    Steps(1);
    EXPECT_TRUE(player->killed);
    Steps(100);
    // On the body flattened on the floor (0.3 high): above the floor, no deeper.
    EXPECT_GT(Y(*block) - kBlockHalf, 0.2f);
    EXPECT_LT(Y(*block) - kBlockHalf, 0.4f);
}

// --- crates ---------------------------------------------------------------------------------

class DropOnACrateTest : public FallingBlockTest, public ::testing::WithParamInterface<float> {};

// A crate under a block holds it up for good, without anything shaking or sinking, and
// never kills: the character stands by the whole time.
TEST_P(DropOnACrateTest, CrateUnderTheBlockHoldsItStillAndNeverKills) {
    const float drop = GetParam();
    auto player = PlayerAt(-4);
    auto crate = CrateAt(0);
    Steps(5);
    const Vec2 crateRest{X(*crate), Y(*crate)};
    auto block = BlockOver(0, Y(*crate) + kBlockHalf, drop);
    StepsUntilHeld(*block);
    const float heldAt = Y(*block);
    EXPECT_GT(Gap(*block, *crate, kBlockHalf), -Speed(drop) * kStep) << "the block sank into the crate";
    EXPECT_EQ(BodyOf(*block)->mass, 10000000);
    EXPECT_EQ(BodyOf(*crate)->mass, 10000000);

    float crateMoved = 0;
    for (int i = 0; i < 250; ++i) {  // five seconds
        Steps(1);
        ASSERT_EQ(Y(*block), heldAt) << "step " << i;
        crateMoved = std::max({crateMoved, std::abs(X(*crate) - crateRest.x), std::abs(Y(*crate) - crateRest.y)});
    }
    EXPECT_LT(crateMoved, 0.005f) << "the crate under the block shook or was squeezed out";
    EXPECT_TRUE(Held(*block));
    EXPECT_FALSE(player->killed);
}

INSTANTIATE_TEST_SUITE_P(DropHeights, DropOnACrateTest, ::testing::Values(0.5f, 3.0f, 6.0f, 9.0f),
                         [](const auto& p) { return "Drop" + std::to_string(int(p.param * 10)); });

// The character walks in under a block held up by a crate (it was not falling then), and the
// crate is pulled away: the block is let go at once and comes down on the character — a
// heavy block on a light body, resting on its head, never through it. No crush: the count
// never started.
TEST_F(FallingBlockTest, CrateLeavingReleasesTheBlockEvenWithTheCharacterUnderIt) {
    auto crate = CrateAt(0.6f);
    Steps(5);
    auto block = BlockOver(0, Y(*crate) + kBlockHalf, 1);
    StepsUntilHeld(*block);
    auto player = PlayerAt(-3);
    ASSERT_NO_FATAL_FAILURE(WalkRightTo(*player, -0.6f));
    Steps(20);
    ASSERT_TRUE(Held(*block));
    const float playerRest = Y(player->Object());

    crate->transform.SetPosition({5, Y(*crate), 0});
    Steps(1);
    EXPECT_TRUE(Released(*block));
    EXPECT_EQ(BodyOf(*block)->mass, 10000000);
    float deepest = 1;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        deepest = std::min(deepest, Gap(*block, player->Object(), kPlayerHalfHeight));
    }
    EXPECT_FALSE(player->killed);
    EXPECT_GT(deepest, -0.15f) << "the heavy block sank into the character";
    EXPECT_NEAR(Gap(*block, player->Object(), kPlayerHalfHeight), kSkin, 0.02f) << "resting on its head";
    EXPECT_NEAR(Y(player->Object()), playerRest, 0.01f) << "the character was pressed into the floor";
}

// A crate touching a block makes both weigh 10,000,000; one beside it makes the block
// weigh 100,000, and 1 once it has gone. The block hears a side contact after its side
// does, so the touch's 10,000,000 is what stays while the crate is beside it.
TEST_F(FallingBlockTest, CrateBesideMakesTheBlockHeavyAndItsLeavingLight) {
    auto block = BlockOver(0, 0, kSkin);
    auto probe = Child(*block, "Right").AddComponent<MassProbe>();
    auto crate = CrateAt(1.2f);  // 0.2 from the block's right side
    Steps(3);
    EXPECT_EQ(probe->seen, std::vector<float>{100000});
    EXPECT_EQ(BodyOf(*block)->mass, 10000000);
    EXPECT_EQ(BodyOf(*crate)->mass, 10000000);

    crate->transform.SetPosition({4, Y(*crate), 0});
    Steps(2);
    EXPECT_EQ(BodyOf(*block)->mass, 1);
    EXPECT_EQ(BodyOf(*crate)->mass, 10000000) << "nothing makes a crate light again";

    // The crate pushed at the character's pace is still pushed, if slower than a light one.
    auto player = PlayerAt(2.5f);
    const float crateFrom = X(*crate);
    buttons.next.emplace_back("Right", true);
    Steps(100);
    EXPECT_GT(X(*crate) - crateFrom, 3) << "a heavy crate cannot be pushed any more";
}

// The block's own collider never counts for its own triggers, even when the block is
// tagged "Crate"; to another block it is a crate like any other.
TEST_F(FallingBlockTest, BlockTaggedCrateIgnoresItselfAndHoldsABlockAbove) {
    auto lower = BlockOver(0, 0, 2);
    lower->tag = "Crate";
    float lowest = Y(*lower);
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        ASSERT_FALSE(Held(*lower)) << "step " << i;
        lowest = std::min(lowest, Y(*lower));
    }
    EXPECT_EQ(BodyOf(*lower)->mass, 1);
    EXPECT_NEAR(Y(*lower), kBlockHalf + kSkin, 0.01f);
    EXPECT_GE(lowest - kBlockHalf, -0.02f);

    auto upper = BlockOver(0, Y(*lower) + kBlockHalf, 2);
    StepsUntilHeld(*upper);
    Steps(50);
    EXPECT_TRUE(Held(*upper));
    EXPECT_FALSE(Held(*lower));
    EXPECT_EQ(BodyOf(*upper)->mass, 10000000);
    EXPECT_EQ(BodyOf(*lower)->mass, 10000000);
}

}  // namespace
