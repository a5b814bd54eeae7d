// SPDX-License-Identifier: MIT
#include "PhysicsFixture.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/setup/DefaultServices.h"
#include "support/SceneError.h"

using engine::BodyType;
using engine::Vec2;

namespace {

// Walks its body right every frame, as the character does.
class Walker : public engine::Component {
public:
    // The step is speed times frame time: at 3 units a second and a 1/60 s frame, 0.05 units to
    // the right. It starts from the body's own position, so a push the body has received is kept.
    // The object must carry a Body2D, since the result of GetComponent is used unchecked.
    void Update() override {
        auto rb = GetComponent<engine::Body2D>();
        rb->MovePosition(rb->Position() + Vec2(3 * engine::Engine::Current().GetTime().deltaTime, 0));
    }
};

// A small level: ground, a tumbling pile, a walker pushing into it, a trigger zone.
// Returns every body's x, y and rotation after three seconds, and the trigger log.
std::pair<std::vector<float>, std::vector<std::string>> RunLevel() {
    std::vector<std::string> log;
    // Set before any object exists, so no event of this run is missed. The log is a local, so the
    // global pointer has to be cleared again before the function returns.
    g_triggerLog = &log;
    testsupport::TempDir dir;
    // Declaration order matters here: locals die in reverse, so the object references go first,
    // then the physics world, then the engine the world depends on.
    engine::Engine e(engine::DefaultServices(dir.Path()));
    engine::PhysicsWorld physics(e);
    std::vector<engine::Ref<engine::SceneObject>> bodies;
    auto add = [&](const std::string& name, Vec2 pos, float rotation, bool colliderFirst) {
        auto o = e.CreateObject(name);
        o->transform.SetPosition({pos.x, pos.y, 0});
        o->transform.SetRotation(rotation);
        if (colliderFirst) o->AddComponent<engine::BoxCollider2D>();  // re-homed when the body comes
        o->AddComponent<engine::Body2D>();
        if (!colliderFirst) o->AddComponent<engine::BoxCollider2D>();
        o->AddComponent<TriggerLog>();
        bodies.push_back(o);
        return o;
    };
    e.CreateObject("Ground")->AddComponent<engine::BoxCollider2D>()->size = {30, 1};
    // Odd boxes get their collider before their body, so both attachment orders take part. Box 3,
    // for example, starts at (2.9, 4.3) with rotation 21 and its collider first.
    for (int i = 0; i < 6; ++i) add("Box" + std::to_string(i), {2.0f + 0.3f * i, 1.0f + 1.1f * i}, 7.0f * i, i % 2);
    add("Walker", {-3, 1.2f}, 0, false)->AddComponent<Walker>();
    auto zone = e.CreateObject("Zone");
    zone->transform.SetPosition({3, 1, 0});
    auto zc = zone->AddComponent<engine::BoxCollider2D>();
    zc->size = {2, 2};
    zc->isTrigger = true;
    zone->AddComponent<TriggerLog>();

    for (int i = 0; i < 180; ++i) e.RunFrame(1.0f / 60.0f);
    std::vector<float> state;
    // Creation order fixes the layout: three floats for each of the seven bodies, 21 in all. A
    // given index therefore means the same body and value in both runs.
    for (auto& b : bodies) {
        const engine::Vec3 p = b->transform.Position();
        state.insert(state.end(), {p.x, p.y, b->transform.Rotation()});
    }
    g_triggerLog = nullptr;
    return {state, log};
}

}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSamePositionsAndEvents) {
    const auto first = RunLevel();
    const auto second = RunLevel();
    EXPECT_EQ(first.first, second.first);  // bit for bit
    EXPECT_EQ(first.second, second.second);
    // Two empty logs would also compare equal, so this makes sure the level really produced
    // events.
    EXPECT_FALSE(first.second.empty());
}

TEST_F(PhysicsTest, ContentSetsTheSettingsByName) {
    // Must come before the scene is loaded, because the loader looks up the component names in the
    // JSON in this engine's registry.
    engine::RegisterPhysics(engine::Registry::Of(*engine));
    dir.Write("scenes/Level.json", R"({"objects": [
        {"name": "Crate", "position": [0, 3], "components": [
            {"type": "BoxCollider2D", "size": [2, 0.5], "offset": [0, 0.25], "friction": 0},
            {"type": "Body2D", "bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5,
             "freezeRotation": true, "freezePositionY": true}]},
        {"name": "Prize", "position": [10, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": true, "enabled": false}]}]})");
    engine->LoadSceneNow("Level");
    auto crate = engine->ActiveScene()->RootObjects()[0];
    auto rb = crate->GetComponent<engine::Body2D>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
    EXPECT_EQ(rb->mass, 3);
    EXPECT_EQ(rb->gravityScale, 0.5f);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_TRUE(rb->freezePositionY);
    // Not mentioned in the JSON, so it has to keep its default.
    EXPECT_FALSE(rb->freezePositionX);
    auto col = crate->GetComponent<engine::BoxCollider2D>();
    // The collider is listed before the body in the JSON and still has to end up attached to it.
    EXPECT_EQ(col->AttachedBody(), rb);
    EXPECT_EQ(col->friction, 0);
    // Top face: position 3 plus offset 0.25 plus half the height of 0.5 gives 3.5.
    EXPECT_NEAR(physics->Raycast({0, 10}, {0, -1}).point.y, 3.5f, 1e-4f);
    EXPECT_FALSE(physics->OverlapPoint({10, 0}));  // the prize's collider starts switched off
    engine->ActiveScene()->RootObjects()[1]->GetComponent<engine::BoxCollider2D>()->enabled = true;
    EXPECT_EQ(physics->OverlapPoint({10, 0})->Object().name, "Prize");

    const std::string what = testsupport::SceneError(
        *engine, R"({"objects": [{"name": "B", "components": [{"type": "Body2D", "bodyType": "Floaty"}]}]})");
    EXPECT_NE(what.find("one of Dynamic, Kinematic, Static"), std::string::npos) << what;
}
