// SPDX-License-Identifier: MIT
// The repository's prize block and teleporter templates, loaded from content/ into a small
// level with the real character: it bumps the block from below and gets the spiked prize,
// and walks out at one edge to come in at the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hazards/HazardsFixture.h"
#include "game/hazards/PrizeBlockTrigger.h"
#include "game/hazards/TeleportTrigger.h"

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

class PrizeTeleportTemplatesTest : public hazardstest::HazardsTest {
protected:
    PrizeTeleportTemplatesTest() {
        // The real templates and their sprites (the character's too), over the fixture's own.
        for (const char* folder : {"templates", "sprites"})
            std::filesystem::copy(kContent / folder, dir / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }

    // The floor's top is at y = 0. A prize block in the air over x = 0, low enough to bump
    // with a jump; a teleporter at x = 3 whose one exit, the marked one, is over the block;
    // a plain exit no one uses; a mirror at the left edge and spikes where it lets you in
    // on the right.
    void StartLevel(const std::string& spawn) {
        WriteLevel("1", spawn, Audio() + R"(,
          {"template": "PrizeBlock", "name": "Block", "position": [0, 2.2]},
          {"template": "Teleporter", "name": "Teleporter", "position": [3, 0.5],
           "override": {"TeleportTrigger": {"exits": ["#deadly"]}}},
          {"template": "DeadlyTeleportExit", "name": "Deadly", "id": "deadly", "position": [0, 4.2]},
          {"template": "TeleportExit", "name": "Exit", "position": [14, 0.5]},
          {"template": "MirrorTeleporter", "name": "Mirror", "position": [-9, 0.5]},
          {"template": "Spike", "name": "Spike", "position": [8, 0.5]})");
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
    }
    engine::Ref<game::PrizeBlockTrigger> Trigger() {
        return Child(*Root("Block"), "Trigger")->GetComponent<game::PrizeBlockTrigger>();
    }
    std::string Look(const std::string& root) { return Root(root)->GetComponent<engine::SpriteRenderer>()->sprite->path; }
    // Runs frames until `done` holds, at most `limit`; returns whether it did.
    template <class F>
    bool FramesUntil(F done, int limit = 90) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
};

}  // namespace

TEST_F(PrizeTeleportTemplatesTest, TheCharacterBumpsThePrizeOutAndDiesOnIt) {
    StartLevel("[0, 0.6]");
    EXPECT_EQ(Look("Block"), "sprites/hazards/prize_block.svg");
    EXPECT_EQ(Look("Deadly"), "sprites/hazards/teleport_exit_marked.svg");
    EXPECT_EQ(Look("Exit"), "sprites/hazards/teleport_exit.svg");
    EXPECT_TRUE(Root("Mirror")->GetComponent<game::TeleportTrigger>()->reflective);
    EXPECT_FALSE(Root("Exit")->GetComponent<game::TeleportTrigger>()->reflective);

    // Walking under the block does not reach its trigger; a jump does.
    Frames(10);
    EXPECT_FALSE(Trigger()->prizeSpawned);
    Press("Jump");
    ASSERT_TRUE(FramesUntil([&] { return Trigger()->prizeSpawned; }, 30));
    EXPECT_EQ(Look("Block"), "sprites/hazards/prize_block_used.svg");
    EXPECT_EQ(PrizeSounds(), 1u);
    EXPECT_EQ(LogLines("PlayMario"), 1);
    engine::SceneObject& prize = *Trigger()->prize;
    EXPECT_EQ(prize.name, "SpikePrize");
    EXPECT_NEAR(prize.transform.LossyScale().x, 1.0f, 1e-5f) << "the prize comes out at its own size";

    // It rests a tile above the block, and it is deadly there.
    Frames(40);
    EXPECT_TRUE(prize.GetComponent<engine::BoxCollider2D>()->enabled);
    EXPECT_NEAR(prize.transform.Position().x, 0, 1e-4f);
    EXPECT_NEAR(prize.transform.Position().y, 3.2f, 1e-4f);
    EXPECT_FALSE(Player()->killed) << "the prize touched the character on its way up";
    EXPECT_EQ(Root("Block")->transform.Position(), (engine::Vec3{0, 2.2f, 0}));

    // The teleporter on the right sends it over the block, onto the prize.
    Hold("Right");
    ASSERT_TRUE(FramesUntil([&] { return PlayerPosition().y > 3.5f; }));
    EXPECT_NEAR(PlayerPosition().x, 0, 0.2f);
    Release("Right");
    engine::Ref<game::PlayerControls> pc = Player();
    ASSERT_TRUE(FramesUntil([&] { return pc->killed; }, 30));
    EXPECT_GT(pc->Object().transform.Position().y, 3.0f) << "killed on the prize, not on the block";
    EXPECT_EQ(PrizeSounds(), 1u);
}

TEST_F(PrizeTeleportTemplatesTest, OutAtTheLeftEdgeInAtTheRightOntoTheSpikes) {
    StartLevel("[-6, 0.6]");
    engine::Ref<game::PlayerControls> pc = Player();
    Hold("Left");
    ASSERT_TRUE(FramesUntil([&] { return PlayerPosition().x > 0; }));
    const float in = PlayerPosition().x;
    EXPECT_GT(in, 8.0f);
    EXPECT_LT(in, 8.8f);
    ASSERT_TRUE(FramesUntil([&] { return pc->killed; }, 15));
    EXPECT_GT(pc->Object().transform.Position().x, 7.0f) << "killed by the spikes on the right";
}
