// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/setup/DefaultServices.h"
#include "support/TempDir.h"

inline std::vector<std::string>* g_triggerLog = nullptr;

// Writes "<its object> enter|exit <other collider's object>" for every trigger event.
class TriggerLog : public engine::Component {
public:
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override { Add("enter", other); }
    void OnTriggerExit2D(engine::BoxCollider2D& other) override { Add("exit", other); }

private:
    void Add(const char* what, engine::BoxCollider2D& other) {
        if (g_triggerLog) g_triggerLog->push_back(Object().name + " " + what + " " + other.Object().name);
    }
};

// A fresh engine with its physics on a content folder of its own.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr float kStep = engine::Time::fixedDeltaTime;

    PhysicsTest() { g_triggerLog = &log; }
    ~PhysicsTest() override {
        physics.reset();  // before the engine, as the world requires
        engine.reset();
        g_triggerLog = nullptr;
    }

    // An object at `pos` with a box collider of `size`; with a body of `type` when given.
    engine::Ref<engine::SceneObject> Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size = {1, 1},
                                         std::optional<engine::BodyType> type = {},
                                         engine::SceneObject* parent = nullptr) {
        auto o = engine->CreateObject(name, parent);
        o->transform.SetPosition({pos.x, pos.y, 0});
        if (type) o->AddComponent<engine::Body2D>()->bodyType = *type;
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        return o;
    }
    engine::Ref<engine::SceneObject> Trigger(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                             engine::SceneObject* parent = nullptr) {
        auto o = Box(name, pos, size, {}, parent);
        Collider(*o)->isTrigger = true;
        o->AddComponent<TriggerLog>();
        return o;
    }
    static engine::Ref<engine::Body2D> Body(engine::SceneObject& o) { return o.GetComponent<engine::Body2D>(); }
    static engine::Ref<engine::BoxCollider2D> Collider(engine::SceneObject& o) {
        return o.GetComponent<engine::BoxCollider2D>();
    }
    // Exactly one physics step per call.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }

    testsupport::TempDir dir;
    std::vector<std::string> log;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(engine::DefaultServices(dir.Path()));
    std::unique_ptr<engine::PhysicsWorld> physics = std::make_unique<engine::PhysicsWorld>(*engine);
};
