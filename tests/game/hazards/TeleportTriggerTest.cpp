// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/hazards/HazardsFixture.h"
#include "game/hazards/TeleportTrigger.h"

namespace {

// Checks what entering a teleporter does to the visitor: where it ends up, how its velocity
// changes and how many random numbers the entry uses up. StartLevel writes and loads a level with
// the wanted exits, then a test places a visitor with MoveTo and hands it to the teleporter
// through Enter. Enter calls the trigger's handler directly, so the result can be read on the next
// line without running a frame. Each StartLevel loads the level anew, so the character and crate
// must be looked up again after it.
class TeleportTriggerTest : public hazardstest::HazardsTest {
protected:
    // Level "1": the character made at x = -12, a crate at x = -14, and a teleporter far up
    // out of everyone's way (the tests hand it entries themselves) with `exits` at the given
    // places, named "Exit 0"...
    void StartLevel(bool reflective, const std::vector<engine::Vec3>& exits) {
        std::string objects, ids;
        // Every exit object starts with a comma because the text is appended to a list that
        // already has entries, while `ids` gets commas only between items. Two exits give
        // "#exit0", "#exit1"; none leaves the teleporter with an empty array.
        for (size_t i = 0; i < exits.size(); ++i) {
            const engine::Vec3 p = exits[i];
            const std::string n = std::to_string(i);
            objects += R"(, {"name": "Exit )" + n + R"(", "id": "exit)" + n + R"(", "position": [)" +
                       std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + R"(],
                         "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.1, 0.1]},
                                        {"type": "TeleportTrigger", "reflective": false}]})";
            ids += std::string(i ? ", " : "") + "\"#exit" + n + "\"";
        }
        WriteLevel("1", "[-12, 0.6]", objects + R"(,
          {"name": "Crate", "tag": "Crate", "position": [-14, 0.5],
           "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.9, 0.9]}]},
          {"name": "Teleporter", "position": [0, 50],
           "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.1, 0.1]},
                          {"type": "TeleportTrigger", "reflective": )" + std::string(reflective ? "true" : "false") +
                                   R"(, "exits": [)" + ids + "]}]}");
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
    }
    engine::Ref<game::TeleportTrigger> Teleporter() { return Root("Teleporter")->GetComponent<game::TeleportTrigger>(); }
    // `visitor` enters the teleporter, as its collider would at a physics step.
    void Enter(engine::SceneObject& visitor) {
        Teleporter()->OnTriggerEnter2D(*visitor.GetComponent<engine::BoxCollider2D>());
    }
};

// The nonzero z shows that an exit's depth is taken over too, and 0.25 survives the trip through
// decimal text exactly, so positions can be compared with ==.
const engine::Vec3 kExit{5, 3, 0.25f};

}  // namespace

// What an entry does to the one who enters, and how many numbers it takes from the level's
// random sequence (a mirror draws one too, when it has exits to draw from).
TEST_F(TeleportTriggerTest, EntryTable) {
    struct Case {
        const char* what;
        const char* tag;
        bool reflective;
        std::vector<engine::Vec3> exits;
        engine::Vec3 from;
        engine::Vec2 velocity;
        engine::Vec3 to;
        engine::Vec2 velocityAfter;
        int draws;
    };
    // A mirror negates x, sets z to 0 and adds 10 to the horizontal speed towards the middle: from
    // x = -8 at speed 3 the visitor comes in at x = 8 with 3 - 10 = -7. At x = 0 the push is to
    // the right, as from the right side.
    const std::vector<Case> cases = {
        {"mirror, left side", "Player", true, {}, {-8, 2, 0.5f}, {3, 0}, {8, 2, 0}, {-7, 0}, 0},
        {"mirror, right side, exits unused", "Player", true, {kExit, kExit, kExit}, {8, 2, 0}, {0, 1}, {-8, 2, 0},
         {10, 1}, 1},
        {"mirror, on the middle line", "Player", true, {}, {0, 2, 0}, {0, 0}, {0, 2, 0}, {10, 0}, 0},
        {"one exit", "Player", false, {kExit}, {1, 1, 0}, {2, 1}, kExit, {2, 1}, 1},
        {"no exits", "Player", false, {}, {1, 1, 0}, {2, 1}, {1, 1, 0}, {2, 1}, 0},
        {"a crate and a mirror", "Crate", true, {kExit, kExit, kExit}, {-8, 2, 0}, {1, 0}, {-8, 2, 0}, {1, 0}, 0},
        {"a crate and an exit", "Crate", false, {kExit}, {1, 1, 0}, {1, 0}, {1, 1, 0}, {1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel(c.reflective, c.exits);
        engine::SceneObject& visitor = std::string(c.tag) == "Player" ? Player()->Object() : *Root("Crate");
        ASSERT_EQ(visitor.tag, c.tag);
        auto body = visitor.GetComponent<engine::Body2D>();
        MoveTo(visitor, c.from);
        body->SetVelocity(c.velocity);
        // Seeded last, so that loading the level and placing the visitor cannot count as draws of
        // the entry.
        engine->GetRandom().Seed(5);
        Enter(visitor);

        EXPECT_EQ(visitor.transform.Position(), c.to);
        EXPECT_NEAR(body->Velocity().x, c.velocityAfter.x, 1e-4f);
        EXPECT_NEAR(body->Velocity().y, c.velocityAfter.y, 1e-4f);
        // A second generator with the same seed replays the expected draws; the next number of
        // both agrees only if the entry took as many. The wide range makes a chance match
        // unlikely. Rows without exits expect no draws, so Range(0, 0) is not called.
        engine::Random expected(5);
        for (int i = 0; i < c.draws; ++i) expected.Range(0, static_cast<int>(c.exits.size()));
        EXPECT_EQ(engine->GetRandom().Range(0, 1 << 30), expected.Range(0, 1 << 30)) << "numbers taken";
    }
}

TEST_F(TeleportTriggerTest, ExitsAreDrawnAlike) {
    const std::array<engine::Vec3, 3> exits = {engine::Vec3{4, 1, 0}, engine::Vec3{6, 1, 0}, engine::Vec3{8, 1, 0}};
    StartLevel(false, {exits.begin(), exits.end()});
    engine::SceneObject& player = Player()->Object();
    std::array<int, 3> landed{};
    constexpr int kEntries = 3000;
    for (int i = 0; i < kEntries; ++i) {
        MoveTo(player, {0, 1, 0});
        Enter(player);
        // Adds 1 for the exit whose position matches exactly. The start at x = 0 is no exit, so an
        // entry that moved nobody would leave the sum below kEntries.
        for (size_t e = 0; e < exits.size(); ++e) landed[e] += player.transform.Position() == exits[e];
    }
    EXPECT_EQ(landed[0] + landed[1] + landed[2], kEntries);
    // The deviation is sqrt(3000 * 1/3 * 2/3), about 26, around a mean of 1000.
    for (int n : landed) EXPECT_NEAR(n, kEntries / 3, 100);  // about four standard deviations

    // With a single exit the drawn index must be 0 every time. `player` belongs to the level just
    // replaced, hence the fresh Player() calls below.
    StartLevel(false, {exits[1]});
    for (int i = 0; i < 20; ++i) {
        MoveTo(Player()->Object(), {0, 1, 0});
        Enter(Player()->Object());
        EXPECT_EQ(Player()->Object().transform.Position(), exits[1]);
    }
}
