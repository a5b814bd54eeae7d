// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "engine/content/ContentLoader.h"
#include "game/flow/JumpForceChanger.h"

using flowtest::FlowTest;

namespace {

class JumpForceChangerTest : public FlowTest {
protected:
    // A changer object as a scene list item (with a leading comma).
    // `limit`: the JSON of its settings `limited` and `limit`, with a leading comma.
    static std::string Changer(const std::string& name, bool changeEveryJump, float step,
                               const std::string& limit = "") {
        return R"(, {"name": ")" + name + R"(", "components": [{"type": "JumpForceChanger", "changeEveryJump": )" +
               (changeEveryJump ? "true" : "false") + R"(, "step": )" + std::to_string(step) + limit + "}]}";
    }
    // Waits until the character stands still on the floor, then jumps; the velocity it
    // leaves the floor with.
    float JumpFromTheFloor() {
        for (int i = 0; i < 300; ++i) {
            if (std::fabs(PlayerBody()->Velocity().y) < 1e-3f && PlayerPosition().y < 0.52f) break;
            Frames(1);
        }
        Press("Jump");
        Frames(1);
        return PlayerBody()->Velocity().y;
    }
    engine::Ref<game::JumpForceChanger> ChangerOf(const std::string& rootName) {
        for (auto& o : engine->AllRootObjects())
            if (o->name == rootName) return o->GetComponent<game::JumpForceChanger>();
        ADD_FAILURE() << "no " << rootName;
        return {};
    }
};

}  // namespace

// The character's template jumps with 5. Each jump uses the force as it stood, and the
// changers add their steps for the next one.
TEST_F(JumpForceChangerTest, JumpSeriesTable) {
    struct Case {
        const char* what;
        std::vector<std::pair<bool, float>> changers;
        std::vector<float> jumps;
    };
    const std::vector<Case> cases = {
        {"one step up each jump", {{true, 1}}, {5, 6, 7}},
        {"down to 0 (no rise) and below (pressed down)", {{true, -2.5f}}, {5, 2.5f, 0, -2.5f}},
        {"switched off", {{false, 1}}, {5, 5, 5}},
        {"two changers: both steps", {{true, 1}, {true, 0.5f}}, {5, 6.5f, 8}},
        {"one on, one off", {{false, 3}, {true, -1}}, {5, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        std::string extra;
        float perJump = 0;
        for (size_t i = 0; i < c.changers.size(); ++i) {
            extra += Changer("Changer " + std::to_string(i), c.changers[i].first, c.changers[i].second);
            if (c.changers[i].first) perJump += c.changers[i].second;
        }
        WriteLevel("1", "[0, 0.6]", extra);
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
        std::vector<float> jumps;
        for (size_t i = 0; i < c.jumps.size(); ++i) jumps.push_back(JumpFromTheFloor());
        ASSERT_EQ(jumps.size(), c.jumps.size());
        for (size_t i = 0; i < jumps.size(); ++i) EXPECT_NEAR(jumps[i], c.jumps[i], 1e-4f) << "jump " << i;
        EXPECT_NEAR(Player()->jumpForce, c.jumps.back() + perJump, 1e-4f);
    }
}

// With a limit the steps stop there, in their own direction; a force another changer took
// past it stays where it is.
TEST_F(JumpForceChangerTest, LimitTable) {
    struct Case {
        const char* what;
        std::string changers;
        std::vector<float> jumps;
    };
    const std::vector<Case> cases = {
        {"up to 7", Changer("C", true, 1, R"(, "limited": true, "limit": 7)"), {5, 6, 7, 7}},
        {"a step that would pass it ends on it", Changer("C", true, 1.5f, R"(, "limited": true, "limit": 7)"),
         {5, 6.5f, 7, 7}},
        {"down to 1", Changer("C", true, -2.5f, R"(, "limited": true, "limit": 1)"), {5, 2.5f, 1, 1}},
        {"a limit written but not switched on", Changer("C", true, 1, R"(, "limit": 6)"), {5, 6, 7}},
        {"the other changer goes past it", Changer("A", true, 1, R"(, "limited": true, "limit": 6)") +
                                               Changer("B", true, 1), {5, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        WriteLevel("1", "[0, 0.6]", c.changers);
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
        for (size_t i = 0; i < c.jumps.size(); ++i) EXPECT_NEAR(JumpFromTheFloor(), c.jumps[i], 1e-4f) << "jump " << i;
    }
}

// A jump the ground test refuses (in mid-air) raises no handler: nothing changes.
TEST_F(JumpForceChangerTest, ARefusedJumpChangesNothing) {
    WriteLevel("1", "[0, 6]", Changer("Changer", true, 1));
    engine->LoadSceneNow("1");
    Frames(2);
    ASSERT_TRUE(ChangerOf("Changer")->init);
    Press("Jump");
    Frames(1);
    EXPECT_LT(PlayerBody()->Velocity().y, 0) << "it jumped in the air";
    EXPECT_EQ(Player()->jumpForce, 5);
}

// A changer waits for a live character, subscribes in the first frame in which there is
// one, and stays with it. Gone, it takes its own subscription away and no other: a later
// character's list keeps what it has.
TEST_F(JumpForceChangerTest, SubscribesToTheFirstLiveCharacterAndLetsOnlyItsOwnGo) {
    WriteScene("1", R"({"objects": [
        {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]}
        )" + Changer("Changer", true, 1) + "]}");
    engine->LoadSceneNow("1");
    engine::Ref<game::JumpForceChanger> changer = ChangerOf("Changer");
    Frames(3);
    EXPECT_FALSE(changer->init);

    const engine::TemplateRef player = engine::ContentLoader::Of(*engine).LoadTemplate("Player");
    engine->Instantiate(player, {0, 0.6f, 0}, 0);
    EXPECT_FALSE(changer->init) << "before a frame step";
    Frames(1);
    EXPECT_TRUE(changer->init);
    EXPECT_EQ(Player()->OnJump.Count(), 1u);
    EXPECT_NEAR(JumpFromTheFloor(), 5, 1e-4f);
    EXPECT_NEAR(JumpFromTheFloor(), 6, 1e-4f);

    // That character goes and another comes; this one has a handler of its own.
    engine->DestroyImmediate(Player()->Object());
    engine->Instantiate(player, {0, 0.6f, 0}, 0);
    Frames(1);
    int heard = 0;
    Player()->OnJump.SubscribeUnowned([&heard] { ++heard; });
    EXPECT_EQ(Player()->OnJump.Count(), 1u) << "the changer stays with its first character";

    engine->Destroy(changer->Object());
    Frames(1);
    EXPECT_EQ(Player()->OnJump.Count(), 1u);
    EXPECT_NEAR(JumpFromTheFloor(), 5, 1e-4f);
    EXPECT_EQ(heard, 1);
}
