// SPDX-License-Identifier: MIT
#include "PhysicsFixture.h"

using engine::BodyType;
using engine::PhysicsWorld;
using engine::Vec2;
using engine::Vec3;

namespace {
// Checks what the physics world's ray, point and camera-ray queries return for boxes at known
// places. The QueryTest fixture names two layers and builds ground, zone and player; its tests
// then add or change objects and query at once, without running a frame. Expected values follow
// from box centres and half sizes. Queries select layers by a bit mask in which bit n stands for
// layer n. The last test uses two engines to check which world an object joins.
constexpr int kPlayerLayer = 8;
constexpr int kGroundLayer = 9;
}  // namespace

// Ground (layer Ground) with its top at y 0.5, a trigger zone around y 2 and a player
// box (layer Player) from y 3.5 to 4.5, all around x 0.
class QueryTest : public PhysicsTest {
protected:
    // The base class has already built the engine and its physics world. The layers are assigned
    // after Box has added the colliders, so the queries must honour a layer that was set later.
    QueryTest() {
        engine->GetLayers().Define(kPlayerLayer, "Player");
        engine->GetLayers().Define(kGroundLayer, "Ground");
        Box("Ground", {0, 0}, {10, 1})->layer = kGroundLayer;
        Trigger("Zone", {0, 2}, {2, 1});
        Box("Player", {0, 4}, {1, 1}, BodyType::Kinematic)->layer = kPlayerLayer;
    }
    // All bits set but the player's: layer 8 gives 1 << 8 = 0x100, inverted 0xFFFFFEFF.
    std::uint32_t NotPlayer() const { return ~(1u << engine->GetLayers().NameToLayer("Player")); }
};

TEST_F(QueryTest, RaycastReportsHitsAndMissesAsTheGroundTestExpects) {
    struct Case {
        const char* what;
        Vec2 origin, direction;
        float distance;
        std::uint32_t mask;
        const char* collider;  // nullptr: a miss
        Vec2 point;
        float hitDistance;
    };
    const std::uint32_t all = PhysicsWorld::kAllLayers, notPlayer = NotPlayer(), ground = 1u << kGroundLayer;
    const float unlimited = PhysicsWorld::kUnlimited;
    // The distances come from the box faces. Straight down from y 10, the player's top at 4.5 is
    // 5.5 away and the ground's top at 0.5 is 9.5 away. With direction (0, -7) the limit of 9.6
    // still means 9.6 units, not seven times that, and just reaches the ground. A ray that starts
    // inside a box reports its own origin at distance 0.
    const Case cases[] = {
        {"first solid collider, trigger looked through", {0, 10}, {0, -1}, unlimited, all, "Player", {0, 4.5f}, 5.5f},
        {"mask leaves the player out", {0, 10}, {0, -1}, unlimited, notPlayer, "Ground", {0, 0.5f}, 9.5f},
        {"unlimited ray from far away stays precise", {0.25f, 1000}, {0, -1}, unlimited, ground, "Ground", {0.25f, 0.5f}, 999.5f},
        {"length is taken from the direction's unit", {0, 10}, {0, -7}, 9.6f, notPlayer, "Ground", {0, 0.5f}, 9.5f},
        {"too short", {0, 10}, {0, -1}, 5, all, nullptr, {0, 0}, 0},
        {"nothing below", {20, 10}, {0, -1}, unlimited, all, nullptr, {0, 0}, 0},
        {"pointing away", {0, 10}, {0, 1}, unlimited, all, nullptr, {0, 0}, 0},
        {"no layer in the mask", {0, 10}, {0, -1}, unlimited, 0, nullptr, {0, 0}, 0},
        {"starting inside a solid collider", {1, 0}, {0, -1}, unlimited, all, "Ground", {1, 0}, 0},
        {"sideways into the ground's end", {-8, 0}, {1, 0}, unlimited, all, "Ground", {-5, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::RaycastHit hit = physics->Raycast(c.origin, c.direction, c.distance, c.mask);
        // A miss has to come back empty in full: false, no collider and a zero point. The
        // hitDistance of such a row is not compared.
        if (!c.collider) {
            EXPECT_FALSE(hit);
            EXPECT_FALSE(hit.collider.IsSet());
            EXPECT_EQ(hit.point, Vec2(0, 0));
            continue;
        }
        // An ASSERT, because the next line dereferences the collider, which a miss does not have.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->Object().name, c.collider);
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    }
}

TEST_F(QueryTest, QueriesSeeChangesMadeEarlierInTheFrame) {
    auto ledge = Box("Ledge", {5, 3}, {2, 1});
    EXPECT_EQ(physics->Raycast({5, 10}, {0, -1}).collider->Object().name, "Ledge");
    Collider(*ledge)->enabled = false;
    EXPECT_EQ(physics->Raycast({5, 10}, {0, -1}).collider->Object().name, "Ground");
    Collider(*ledge)->enabled = true;
    ledge->transform.SetPosition({5, 6, 0});  // a moved static collider moves its shape
    EXPECT_NEAR(physics->Raycast({5, 10}, {0, -1}).point.y, 6.5f, 1e-4f);
}

TEST_F(QueryTest, WorldScaleAndParentsShapeTheCollider) {
    auto parent = engine->CreateObject("Scaled");
    parent->transform.SetPosition({20, 0, 0});
    parent->transform.SetLocalScale({2, 3, 1});
    Box("Child", {20, 1}, {1, 1}, {}, parent.Get());  // local (0, 1/3): world box 2 x 3 around y 1
    // The parent's scale of 3 makes the child 3 high around y 1, so its top is at 1 + 1.5 = 2.5.
    EXPECT_NEAR(physics->Raycast({20, 10}, {0, -1}).point.y, 2.5f, 1e-4f);
    // Scaled by 2 the child is 2 wide around x 20, so its left face is at 19.
    EXPECT_NEAR(physics->Raycast({10, 1}, {1, 0}).point.x, 19.0f, 1e-4f);
    parent->transform.SetLocalRotation(90);  // turned about the parent's origin
    // The quarter turn carries the child's centre from (20, 1) to (19, 0) and swaps its sides to 3
    // wide by 2 high. The left face is then at 19 - 1.5 = 17.5.
    EXPECT_NEAR(physics->Raycast({10, 0}, {1, 0}).point.x, 17.5f, 1e-4f);
}

TEST_F(QueryTest, PointQueriesReturnTheTopmostColliderTriggersIncluded) {
    auto front = Trigger("Front", {0, 2}, {0.5f, 0.5f});
    front->transform.SetPosition({0, 2, -1});  // nearer a camera that looks along +z
    Trigger("SameDepthLater", {0, 2}, {0.5f, 0.5f});

    std::vector<std::string> names;
    // The expected order is smaller z first, and at equal z the collider created later first.
    // Front leads with z -1 although SameDepthLater is newer; that one precedes Zone because both
    // lie at z 0.
    for (auto& c : physics->OverlapPointAll({0, 2})) names.push_back(c->Object().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "SameDepthLater", "Zone"}));
    EXPECT_EQ(physics->OverlapPoint({0, 2})->Object().name, "Front");
    EXPECT_EQ(physics->OverlapPoint({0, 4}, 1u << kPlayerLayer)->Object().name, "Player");
    EXPECT_FALSE(physics->OverlapPoint({0, 2}, 1u << kPlayerLayer));
    EXPECT_FALSE(physics->OverlapPoint({30, 30}));
}

TEST_F(QueryTest, CameraRayFindsTheColliderOfOneLayerWithinItsDistance) {
    const std::uint32_t player = engine->GetLayers().GetMask({"Player"});
    Box("Cover", {0, 4}, {3, 3})->transform.SetPosition({0, 4, -2});  // in front, another layer
    const Vec3 camera{0.2f, 4.3f, -10};
    const engine::RaycastHit hit = physics->GetRayIntersection(camera, {0, 0, 1}, 100, player);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().name, "Player");
    EXPECT_EQ(hit.point, Vec2(0.2f, 4.3f));
    EXPECT_FLOAT_EQ(hit.distance, 10);
    // Without a mask the nearer Cover at z -2 wins; its 3 by 3 box also contains (0.2, 4.3).
    EXPECT_EQ(physics->GetRayIntersection(camera, {0, 0, 1}, 100).collider->Object().name, "Cover");
    // The player's plane at z 0 is 10 away from the camera at z -10, so a limit of 5 falls short.
    EXPECT_FALSE(physics->GetRayIntersection(camera, {0, 0, 1}, 5, player));
    EXPECT_FALSE(physics->GetRayIntersection({3, 4.3f, -10}, {0, 0, 1}, 100, player));
    // An oblique ray crosses the player's plane at (0.2, 4.3).
    EXPECT_TRUE(physics->GetRayIntersection({-9.8f, 4.3f, -10}, {1, 0, 1}, 100, player));
}

// Colliders and bodies join the world of their own object's engine, also while a later
// engine (the current one) is alive, and only that world finds them.
TEST_F(PhysicsTest, BodiesAndCollidersJoinTheWorldOfTheirOwnEngine) {
    testsupport::TempDir laterDir;
    engine::Engine later(engine::DefaultServices(laterDir.Path()));
    PhysicsWorld laterPhysics(later);
    // The test only means something while the later engine is the current one: a component that
    // joined the current engine's world instead of its owner's would then be found in the wrong
    // place.
    ASSERT_EQ(&engine::Engine::Current(), &later);

    Box("Static", {0, 0});
    Box("Dynamic", {5, 0}, {1, 1}, BodyType::Dynamic);
    for (Vec2 at : {Vec2{0, 0}, Vec2{5, 0}}) {
        EXPECT_TRUE(physics->OverlapPoint(at)) << at.x;
        EXPECT_FALSE(laterPhysics.OverlapPoint(at)) << at.x;
    }
}
