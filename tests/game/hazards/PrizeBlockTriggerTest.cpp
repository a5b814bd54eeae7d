// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/HazardsFixture.h"
#include "game/hazards/PrizeBlockTrigger.h"

namespace {

class PrizeBlockTriggerTest : public hazardstest::HazardsTest {
protected:
    PrizeBlockTriggerTest() {
        WriteTemplate("Prize", R"({"name": "Prize", "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5], "enabled": false}]})");
        for (const char* sprite : {"sprites/waiting.svg", "sprites/used.svg"})
            dir.Write(sprite, R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"/>)");
    }

    // A prize block standing on the floor at x = 0 (its body a trigger, so that whatever
    // falls on it reaches the prize trigger), the marker at `marker`, then `extra` objects.
    // The trigger's object is scaled to 1/30, as the prize comes out thirty times its scale.
    void WriteBlockLevel(const std::string& spawn, const std::string& marker, const std::string& extra = "") {
        WriteLevel("1", spawn,
                   Audio() + R"(,
          {"name": "Block", "position": [0, 0.5],
           "components": [{"type": "SpriteRenderer", "sprite": "sprites/waiting.svg"},
                          {"type": "BoxCollider2D", "isTrigger": true}],
           "children": [{"name": "Trigger", "scale": [0.0333333333, 0.0333333333],
             "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [30, 30]},
                            {"type": "PrizeBlockTrigger", "prizePosTransform": "#marker", "prizePrefab": "Prize"},
                            {"type": "PrizeBlockLook", "usedSprite": "sprites/used.svg"}]}]},
          {"name": "Marker", "id": "marker", "position": )" +
                       marker + "}" + extra);
        engine->LoadSceneNow("1");
    }

    engine::Ref<engine::SceneObject> Block() { return Root("Block"); }
    engine::Ref<engine::SceneObject> TriggerObject() { return Child(*Block(), "Trigger"); }
    engine::Ref<game::PrizeBlockTrigger> Trigger() { return TriggerObject()->GetComponent<game::PrizeBlockTrigger>(); }
    bool PrizeSolid() { return Trigger()->prize->GetComponent<engine::BoxCollider2D>()->enabled; }
    int PrizeCount() { return static_cast<int>(TriggerObject()->Children().size()); }
    // Runs frames until the prize is solid and returns how many it took; while it is not,
    // it is never within 0.11 of the marker.
    int RiseFrames() {
        int frames = 0;
        while (!PrizeSolid() && frames < 100) {
            Frames(1);
            ++frames;
            if (!PrizeSolid()) {
                const engine::Vec3 d = Trigger()->prize->transform.Position() - Trigger()->prizePos;
                EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.11f) << "frame " << frames;
            }
        }
        return frames;
    }
    // The prize comes out at a scale of 30 under a parent of 1/30: its world position goes
    // through a float division and back.
    static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
    std::string BlockLook() { return Block()->GetComponent<engine::SpriteRenderer>()->sprite->path; }
};

}  // namespace

TEST_F(PrizeBlockTriggerTest, TheCharacterGetsOnePrizeThatRisesToWhereTheMarkerWas) {
    WriteBlockLevel("[-10, 0.6]", "[0, 1.5]");
    Frames(1);
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Trigger()->prizeSpawned);
    EXPECT_EQ(BlockLook(), "sprites/waiting.svg");
    // The marker was read before the first frame: moving it now changes nothing.
    MoveTo(*Root("Marker"), {4, 4, 0});

    MoveTo(Player()->Object(), {0, 0.6f, 0});
    Frames(1);
    ASSERT_TRUE(Trigger()->prizeSpawned);
    ASSERT_TRUE(Trigger()->prize);
    engine::SceneObject& prize = *Trigger()->prize;
    EXPECT_EQ(prize.Parent(), TriggerObject().Get());
    EXPECT_EQ(prize.transform.LocalScale(), (engine::Vec3{30, 30, 1}));
    EXPECT_EQ(prize.transform.Position(), (engine::Vec3{0, 0.5f, 0})) << "made at the trigger";
    EXPECT_FALSE(PrizeSolid());
    EXPECT_EQ(PrizeSounds(), 1u);
    EXPECT_EQ(LogLines("PlayMario"), 1);
    EXPECT_EQ(BlockLook(), "sprites/used.svg") << "spent in the frame of the hit";

    // A distance of 1 takes about 21 steps of a tenth of what is left, one a frame (the
    // shake it rises through moves it too); it settles on the marker it saw at the start.
    EXPECT_NEAR(RiseFrames(), 21, 3);
    Frames(30);  // the shake is over too
    ExpectNear(prize.transform.Position(), {0, 1.5f, 0});
    EXPECT_TRUE(PrizeSolid());

    // Leaving and coming back (after staying in through the shake) gives nothing more.
    MoveTo(Player()->Object(), {-3, 0.6f, 0});
    Frames(3);
    MoveTo(Player()->Object(), {0, 0.6f, 0});
    Frames(30);
    EXPECT_EQ(PrizeCount(), 1);
    EXPECT_EQ(PrizeSounds(), 1u);
    EXPECT_EQ(LogLines("PlayMario"), 1);
    EXPECT_EQ(Block()->transform.Position(), (engine::Vec3{0, 0.5f, 0})) << "no second shake";
}

// The prize settles as soon as it is within 0.11 of the marker, in the frame of the hit when
// it starts there; farther away, the steps grow with the logarithm of the distance. The
// block's shake carries the prize while it rises, so the counts are those of a still block
// give or take a few; wherever the shake leaves it, the prize ends on the marker.
TEST_F(PrizeBlockTriggerTest, RiseTable) {
    struct Case {
        const char* marker;  // the trigger sits at (0, 0.5)
        engine::Vec3 rest;
        int frames;  // after the frame of the hit, for a block that kept still
    };
    const std::vector<Case> cases = {
        {"[0, 0.55]", {0, 0.55f, 0}, 0},
        {"[0, 1.5]", {0, 1.5f, 0}, 21},
        {"[1.5, 2.5]", {1.5f, 2.5f, 0}, 30},  // 2.5 away, on a slant
        {"[0, 10.5]", {0, 10.5f, 0}, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        WriteBlockLevel("[0, 0.6]", c.marker);
        Frames(1);  // the character is made in the trigger and touches it
        ASSERT_TRUE(Trigger()->prizeSpawned);
        if (c.frames == 0) {
            EXPECT_TRUE(PrizeSolid()) << "settled in the frame of the hit";
            EXPECT_EQ(Trigger()->prize->transform.Position(), c.rest);
            continue;
        }
        EXPECT_NEAR(RiseFrames(), c.frames, 3);
        Frames(30);
        EXPECT_TRUE(PrizeSolid());
        ExpectNear(Trigger()->prize->transform.Position(), c.rest);
    }
}

// Nineteen offsets from where the block stood, each a fresh draw of the engine's numbers
// from -0.1 to 0.1; the twentieth is drawn and never shown.
TEST_F(PrizeBlockTriggerTest, TheBlockShakesAboutItsPlaceAndEndsThere) {
    WriteBlockLevel("[0, 0.6]", "[0, 1.5]");
    Frames(1);
    ASSERT_TRUE(Trigger()->prizeSpawned);
    const engine::Vec3 rest{0, 0.5f, 0};
    EXPECT_EQ(Block()->transform.Position(), rest);
    constexpr std::uint64_t kSeed = 77;
    engine->GetRandom().Seed(kSeed);
    engine::Random expected(kSeed);
    bool moved = false;
    for (int step = 1; step < game::PrizeBlockTrigger::kShakeSteps; ++step) {
        Frames(1);
        const float offset = expected.Range(-0.1f, 0.1f);
        EXPECT_EQ(Block()->transform.Position(), (rest + engine::Vec3{0, offset, 0})) << "step " << step;
        moved |= offset != 0;
    }
    EXPECT_TRUE(moved);
    Frames(1);
    EXPECT_EQ(Block()->transform.Position(), rest);
    expected.Range(-0.1f, 0.1f);
    EXPECT_EQ(engine->GetRandom().Range(0, 1 << 30), expected.Range(0, 1 << 30)) << "twenty draws, no more";
    Frames(10);
    EXPECT_EQ(Block()->transform.Position(), rest);
}

// Only what is tagged "Player" opens the block; anything else leaves it waiting.
TEST_F(PrizeBlockTriggerTest, VisitorTable) {
    struct Case {
        const char* tag;
        bool prize;
    };
    for (const Case& c : std::vector<Case>{{"Player", true}, {"Crate", false}, {"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        WriteBlockLevel("[-10, 0.6]", "[0, 1.5]",
                        R"(,
          {"name": "Visitor", "tag": ")" +
                            std::string(c.tag) + R"(", "position": [0, 2.5],
           "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})");
        const int soundsBefore = LogLines("PlayMario");
        Frames(30);
        ASSERT_LT(Root("Visitor")->transform.Position().y, 1.0f) << "fell into the trigger";
        EXPECT_EQ(Trigger()->prizeSpawned, c.prize);
        EXPECT_EQ(PrizeCount(), c.prize ? 1 : 0);
        EXPECT_EQ(LogLines("PlayMario") - soundsBefore, c.prize ? 1 : 0);
        EXPECT_EQ(BlockLook(), c.prize ? "sprites/used.svg" : "sprites/waiting.svg");
    }
}
