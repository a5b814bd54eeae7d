// SPDX-License-Identifier: MIT
#include <functional>

#include "PhysicsFixture.h"

using engine::BodyType;
using engine::Vec2;

namespace {

using Lines = std::vector<std::string>;

// A free-floating dynamic box that logs its own trigger events.
engine::Ref<engine::SceneObject> Floater(engine::Ref<engine::SceneObject> o) {
    o->GetComponent<engine::Body2D>()->gravityScale = 0;
    o->AddComponent<TriggerLog>();
    return o;
}

}  // namespace

TEST_F(PhysicsTest, SeveralCollidersEnterOnceAndLeaveOnceInCreationOrder) {
    Trigger("Zone", {0, 0}, {4, 2});
    auto a = Floater(Box("A", {-5, 0.5f}, {0.4f, 0.4f}, BodyType::Dynamic));
    auto b = Floater(Box("B", {-5, -0.5f}, {0.4f, 0.4f}, BodyType::Dynamic));
    Body(*b)->SetVelocity({10, 0});  // B first in the call order, A first in creation order
    Body(*a)->SetVelocity({10, 0});

    Steps(60);  // 1.2 s at 10 m/s: both cross the whole zone
    ASSERT_GT(a->transform.Position().x, 3);
    EXPECT_EQ(log, (Lines{"Zone enter A", "A enter Zone", "Zone enter B", "B enter Zone",  //
                          "Zone exit A", "A exit Zone", "Zone exit B", "B exit Zone"}));
}

TEST_F(PhysicsTest, CrossingIntoTheNextTriggerLeavesBeforeItArrives) {
    Trigger("ZoneB", {1.3f, 0}, {2, 2});  // created first, so a plain creation order would list it first
    Trigger("ZoneA", {-1, 0}, {2, 2});
    auto crate = Floater(Box("Crate", {-0.5f, 0}, {0.2f, 0.2f}, BodyType::Dynamic));
    Body(*crate)->SetVelocity({10, 0});  // 0.2 per step: out of A and into B in the same step
    Steps(1);
    ASSERT_EQ(log, (Lines{"ZoneA enter Crate", "Crate enter ZoneA"}));
    log.clear();
    Steps(5);
    EXPECT_EQ(log, (Lines{"ZoneA exit Crate", "Crate exit ZoneA", "ZoneB enter Crate", "Crate enter ZoneB"}));
}

TEST_F(PhysicsTest, ChildTriggerMovesWithItsBodyAndReportsToTheBodyToo) {
    auto block = Box("Block", {0, 0}, {1, 1}, BodyType::Dynamic);
    Body(*block)->gravityScale = 0;
    block->AddComponent<TriggerLog>();
    // Overlaps the block's own collider: fixtures of one body never meet, so no event.
    Trigger("Bottom", {0, -0.6f}, {0.8f, 0.5f}, block.Get());
    Trigger("Post", {3, -1}, {0.5f, 0.5f});
    Body(*block)->SetVelocity({5, 0});

    float xAtEnter = 0;
    for (int i = 0; i < 60 && log.empty(); ++i) {
        Steps(1);
        xAtEnter = block->transform.Position().x;
    }
    // The shapes touch once the block's centre passes 3 - 0.25 - 0.4, less Box2D's skin
    // of 0.01 on each shape. Box2D finds the overlap at the start of a step, before it
    // moves the bodies, so the event comes with the step after: one 0.1 m step further.
    EXPECT_GE(xAtEnter, 2.33f + 0.1f);
    EXPECT_LE(xAtEnter, 2.33f + 0.2f + 1e-4f);
    EXPECT_EQ(log, (Lines{"Bottom enter Post", "Block enter Post", "Post enter Bottom"}));
    log.clear();
    Steps(60);
    EXPECT_EQ(log, (Lines{"Bottom exit Post", "Block exit Post", "Post exit Bottom"}));
}

// A crate resting inside a trigger zone, then something changes while they overlap.
// The rule: whatever ends the overlap (switching off, turning solid, destruction,
// deactivation) is an exit, delivered after the next physics step to what is still there.
TEST_F(PhysicsTest, EndingAnOverlapDeliversTheExit) {
    struct Case {
        const char* what;
        std::function<void(engine::Engine&, engine::SceneObject& zone, engine::SceneObject& crate)> change;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"zone collider disabled", [](auto&, auto& zone, auto&) { Collider(zone)->enabled = false; },
         {"Zone exit Crate", "Crate exit Zone"}},
        {"zone made solid", [](auto&, auto& zone, auto&) { Collider(zone)->isTrigger = false; },
         {"Zone exit Crate", "Crate exit Zone"}},
        {"zone destroyed", [](auto& e, auto& zone, auto&) { e.Destroy(zone); }, {"Crate exit Zone"}},
        {"crate destroyed at once", [](auto& e, auto&, auto& crate) { e.DestroyImmediate(crate); },
         {"Zone exit Crate"}},
        {"crate deactivated", [](auto&, auto&, auto& crate) { crate.SetActive(false); }, {"Zone exit Crate"}},
        {"crate body switched off", [](auto&, auto&, auto& crate) { Body(crate)->enabled = false; },
         {"Zone exit Crate", "Crate exit Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto zone = Trigger("Zone", {0, 0}, {4, 4});
        auto crate = Floater(Box("Crate", {0, 0}, {1, 1}, BodyType::Dynamic));
        Steps(1);
        ASSERT_EQ(log, (Lines{"Zone enter Crate", "Crate enter Zone"}));
        log.clear();
        c.change(*engine, *zone, *crate);
        EXPECT_TRUE(log.empty());  // nothing is reported from inside the change itself
        Frames(1);
        Steps(5);
        EXPECT_EQ(log, c.expected);
        if (zone->IsAlive()) engine->DestroyImmediate(*zone);
        if (crate->IsAlive()) engine->DestroyImmediate(*crate);
        Steps(1);
        log.clear();
    }
}

TEST_F(PhysicsTest, SwitchedOffTriggerEntersAgainWhenSwitchedOn) {
    auto zone = Trigger("Zone", {0, 0}, {4, 4});
    Floater(Box("Crate", {0, 0}, {1, 1}, BodyType::Dynamic));
    Steps(1);
    Collider(*zone)->enabled = false;
    Steps(1);
    Collider(*zone)->enabled = true;
    Steps(1);
    EXPECT_EQ(log, (Lines{"Zone enter Crate", "Crate enter Zone", "Zone exit Crate", "Crate exit Zone",
                          "Zone enter Crate", "Crate enter Zone"}));
}

TEST_F(PhysicsTest, TriggerMadeSolidCarriesWhatFallsOnIt) {
    auto platform = Trigger("Platform", {0, 0}, {4, 0.5f});
    auto box = Box("Box", {0, 2}, {1, 1}, BodyType::Dynamic);
    Steps(50);  // a trigger lets it fall through
    EXPECT_LT(box->transform.Position().y, -2);
    EXPECT_EQ(log, (Lines{"Platform enter Box", "Platform exit Box"}));

    box->transform.SetPosition({0, 2, 0});
    Body(*box)->SetVelocity({0, 0});
    Collider(*platform)->isTrigger = false;
    Steps(100);
    // Resting on the top face (0.25) plus half its height, less Box2D's contact skin.
    EXPECT_NEAR(box->transform.Position().y, 0.765f, 0.01f);
    EXPECT_EQ(log.size(), 2u);  // solid contacts are not trigger events
}
