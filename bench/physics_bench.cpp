// SPDX-License-Identifier: MIT
// One physics step of a level-sized world — about 200 static tiles, 20 dynamic crates
// kept sliding back and forth, 30 triggers (20 on the floor, 10 under crates) — through
// the engine (PhysicsWorld::OnPhysicsStep: syncing settings and moves, the Box2D step,
// the transform writes and the trigger events) against the same world stepped with
// Box2D directly. The engine's overhead is BM_StepEngine / BM_StepBox2D.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/setup/DefaultServices.h"

namespace {

constexpr float kDt = 0.02f;
constexpr int kCrates = 20;

struct Tile {
    float x, y, w, h;
};

// A floor of 100 tiles and four platforms of 25.
std::vector<Tile> Tiles() {
    std::vector<Tile> t;
    for (int i = 0; i < 100; ++i) t.push_back({-50.0f + i, 0, 1, 1});
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 25; ++i) t.push_back({-48.0f + 25 * p + i, 4.0f + 3 * (p % 2), 1, 1});
    return t;
}
Tile Crate(int i) { return {-45.0f + 4.5f * i, (i % 2) ? 8.6f : 1.6f, 1, 1}; }
Tile FloorTrigger(int i) { return {-47.0f + 4.7f * i, 0.9f, 1.5f, 0.4f}; }
Tile BottomTrigger() { return {0, -0.6f, 0.8f, 0.3f}; }  // relative to its crate
// The crates' sideways speed at a step: a slow sway, different for each crate.
float Sway(int crate, long step) { return 2.0f * std::sin(0.05f * static_cast<float>(step) + crate); }

// --- through the engine -----------------------------------------------------------------

class SwayingLevel {
public:
    SwayingLevel() : engine_(engine::DefaultServices(std::filesystem::temp_directory_path())), physics_(engine_) {
        for (const Tile& t : Tiles()) Collider(t, nullptr, false);
        for (int i = 0; i < kCrates; ++i) {
            auto crate = Collider(Crate(i), nullptr, false);
            crates_.push_back(crate->AddComponent<engine::Body2D>());
            if (i % 2) Collider(BottomTrigger(), crate.Get(), true);
        }
        for (int i = 0; i < 20; ++i) Collider(FloorTrigger(i), nullptr, true);
    }
    void Step() {
        for (int i = 0; i < kCrates; ++i) crates_[i]->SetVelocity({Sway(i, step_), crates_[i]->Velocity().y});
        physics_.OnPhysicsStep(engine_, kDt);
        ++step_;
    }

private:
    engine::Ref<engine::SceneObject> Collider(const Tile& t, engine::SceneObject* parent, bool trigger) {
        auto o = engine_.CreateObject("o", parent);
        o->transform.SetLocalPosition({t.x, t.y, 0});
        auto c = o->AddComponent<engine::BoxCollider2D>();
        c->size = {t.w, t.h};
        c->isTrigger = trigger;
        return o;
    }
    engine::Engine engine_;
    engine::PhysicsWorld physics_;
    std::vector<engine::Ref<engine::Body2D>> crates_;
    long step_ = 0;
};

void BM_StepEngine(benchmark::State& state) {
    SwayingLevel level;
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_StepEngine)->Unit(benchmark::kMicrosecond);

// --- the same world on Box2D alone --------------------------------------------------------

// What a hand-written game would keep of trigger contacts: the pairs, for later.
class CountingListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override { Note(c); }
    void EndContact(b2Contact* c) override { Note(c); }
    std::vector<b2Contact*> seen;

private:
    void Note(b2Contact* c) {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) seen.push_back(c);
    }
};

class RawLevel {
public:
    RawLevel() : world_(b2Vec2(0, -9.81f)) {
        world_.SetAllowSleeping(false);  // as the engine runs it
        world_.SetContactListener(&listener_);
        for (const Tile& t : Tiles()) Fixture(Body(b2_staticBody, t), t, {0, 0}, false);
        for (int i = 0; i < kCrates; ++i) {
            b2Body* crate = Body(b2_dynamicBody, Crate(i));
            Fixture(crate, Crate(i), {0, 0}, false);
            if (i % 2) Fixture(crate, BottomTrigger(), {BottomTrigger().x, BottomTrigger().y}, true);
            crates_.push_back(crate);
        }
        for (int i = 0; i < 20; ++i) Fixture(Body(b2_staticBody, FloorTrigger(i)), FloorTrigger(i), {0, 0}, true);
    }
    void Step() {
        for (int i = 0; i < kCrates; ++i)
            crates_[i]->SetLinearVelocity({Sway(i, step_), crates_[i]->GetLinearVelocity().y});
        world_.Step(kDt, 8, 3);
        listener_.seen.clear();
        ++step_;
    }

private:
    b2Body* Body(b2BodyType type, const Tile& t) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(t.x, t.y);
        return world_.CreateBody(&def);
    }
    void Fixture(b2Body* body, const Tile& t, b2Vec2 center, bool sensor) {
        b2PolygonShape shape;
        shape.SetAsBox(t.w / 2, t.h / 2, center, 0);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = sensor ? 0 : 1;
        def.friction = 0.4f;
        def.isSensor = sensor;
        body->CreateFixture(&def);
    }
    b2World world_;
    CountingListener listener_;
    std::vector<b2Body*> crates_;
    long step_ = 0;
};

void BM_StepBox2D(benchmark::State& state) {
    RawLevel level;
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_StepBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
