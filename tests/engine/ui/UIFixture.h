// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/setup/DefaultServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/UIPointerRouter.h"
#include "engine/ui/UIRect.h"
#include "support/TempDir.h"

namespace uitest {

// Writes every pointer event it gets: "down name (x,y)", "drag name d(dx,dy)", "up name".
class PointerLog : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const engine::PointerEvent& e) override { Add("down", e); }
    void OnDrag(const engine::PointerEvent& e) override { Add("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Add("up", e); }

private:
    void Add(const char* what, const engine::PointerEvent& e) {
        if (log) log->push_back(std::string(what) + " " + Object().name + " #" + std::to_string(e.pointerId));
    }
};

// Hands the test's pointer actions to Input in the frame's input step, as the window's
// event pump does (Input forgets them when a frame begins).
class ScriptedPointers : public engine::EngineSystem {
public:
    ScriptedPointers() : EngineSystem(engine::SystemPhase::InputSource) {}
    std::vector<engine::PointerInput> next;
    void OnInput(engine::Engine& e) override {
        for (auto& p : next) e.GetInput().PendingPointers().push_back(p);
        next.clear();
    }
};

// An engine with a UI router on a screen of `screen` pixels. The world has one object,
// "world", whose collider covers world x in [0, 10] (the world point is the screen point
// divided by 100, so screen pixels 0..1000 from the left, any height).
class UITest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    using Phase = engine::PointerInput::Phase;

    UITest() : engine(std::make_unique<engine::Engine>(engine::DefaultServices(dir.Path()))) {
        engine::RegisterUI(engine::Registry::Of(*engine));
        world = engine->CreateObject("world");
        Log(*world);
        router.GetHooks().screenSize = [this] { return screen; };
        router.GetHooks().screenToWorld = [](engine::Vec2 p) { return p * 0.01f; };
        router.GetHooks().worldHitTest = [this](engine::Vec2 w) -> engine::SceneObject* {
            return world && w.x >= 0 && w.x <= 10 ? world.Get() : nullptr;
        };
        engine->AddSystem(&feed);
        engine->AddSystem(&router);
    }
    ~UITest() override {
        engine->RemoveSystem(&router);
        engine->RemoveSystem(&feed);
    }

    engine::Input& input() { return engine->GetInput(); }

    engine::Ref<engine::SceneObject> MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto o = engine->CreateObject(name);
        o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A pinned element: its rectangle's bottom-left corner at `at` reference pixels from
    // the parent's bottom-left corner.
    engine::Ref<engine::SceneObject> MakeElement(const std::string& name, engine::SceneObject& parent,
                                                 engine::Vec2 at, engine::Vec2 size, bool image = true) {
        auto o = engine->CreateObject(name, &parent);
        o->AddComponent<engine::UIRect>()->Pin({0, 0}, size, at);
        if (image) o->AddComponent<engine::Image>();
        return o;
    }
    engine::Ref<engine::Button> MakeButton(const std::string& name, engine::SceneObject& parent, engine::Vec2 at,
                                           engine::Vec2 size) {
        auto o = MakeElement(name, parent, at, size);
        auto b = o->AddComponent<engine::Button>();
        b->clickListeners.SubscribeUnowned([this, name] { clicks.push_back(name); });
        return b;
    }
    engine::Ref<engine::OnScreenControl> MakeControl(const std::string& button, engine::SceneObject& parent,
                                                     engine::Vec2 at, engine::Vec2 size) {
        auto o = MakeElement(button, parent, at, size);
        auto c = o->AddComponent<engine::OnScreenControl>();
        c->buttonName = button;
        return c;
    }
    void Log(engine::SceneObject& o) { o.AddComponent<PointerLog>()->log = &events; }

    // Queues a pointer action at screen pixel (x, y), origin at the top left.
    void Pointer(Phase phase, float x, float y, int id = 0) { feed.next.push_back({phase, id, {x, y}}); }
    // Runs one frame with whatever was queued.
    void Frame() { engine->RunFrame(kFrame); }
    void Tap(float x, float y, int id = 0) {
        Pointer(Phase::Down, x, y, id);
        Frame();
        Pointer(Phase::Up, x, y, id);
        Frame();
    }

    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::Vec2 screen{1920, 1080};
    ScriptedPointers feed;
    engine::UIPointerRouter router;
    engine::Ref<engine::SceneObject> world;
    std::vector<std::string> events;
    std::vector<std::string> clicks;
};

}  // namespace uitest
