// SPDX-License-Identifier: MIT
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/setup/DefaultServices.h"

namespace contenttest {

enum class Mode { Idle, Walk, Run = 5 };

}  // namespace contenttest

namespace engine {
template <>
struct EnumNames<contenttest::Mode> {
    static constexpr EnumName<contenttest::Mode> values[] = {
        {"Idle", contenttest::Mode::Idle}, {"Walk", contenttest::Mode::Walk}, {"Run", contenttest::Mode::Run}};
};
}  // namespace engine

namespace contenttest {

enum class Plain { A, B };  // no names: numbers only

// Carries one setting of every value type. Counts live instances and creation steps,
// so a test can see that building runs no step and that a failed build frees everything.
class Mover : public engine::Component {
public:
    static inline int live = 0;
    static inline int awakes = 0;
    Mover() { ++live; }
    ~Mover() override { --live; }
    void Awake() override { ++awakes; }
    void Stop() { stopped = true; }

    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string label;
    engine::Vec2 offset;
    engine::Vec3 where;
    engine::Color tint;
    Mode mode = Mode::Idle;
    Plain plain = Plain::A;
    std::vector<engine::Vec2> points;
    std::vector<int> counts;
    std::vector<bool> switches;
    engine::TemplateRef prefab;
    bool stopped = false;
};

class FastMover : public Mover {};

class Pointer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Mover> mover;
    std::vector<engine::Ref<Mover>> movers;
};

// Declares what it needs: a target, movers with none left out, a Mover on its object.
class Needy : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<Mover>> movers;
};

// A trigger child: needs a Mover on its parent.
class Sensor : public engine::Component {};

inline void RegisterTestComponents(engine::Registry& r) {
    r.Add<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("count", &Mover::count)
        .Field("flag", &Mover::flag)
        .Field("label", &Mover::label)
        .Field("offset", &Mover::offset)
        .Field("where", &Mover::where)
        .Field("tint", &Mover::tint)
        .Field("mode", &Mover::mode)
        .Field("plain", &Mover::plain)
        .Field("points", &Mover::points)
        .Field("counts", &Mover::counts)
        .Field("switches", &Mover::switches)
        .Field("prefab", &Mover::prefab)
        .Operation("Stop", &Mover::Stop);
    // An inherited field needs its type spelled out: deduction does not see through the base.
    r.Add<FastMover>("FastMover").Field<float>("speed", &FastMover::speed);
    r.Add<Pointer>("Pointer")
        .Field("target", &Pointer::target)
        .Field("mover", &Pointer::mover)
        .Field("movers", &Pointer::movers);
    r.Add<Needy>("Needy")
        .Field("target", &Needy::target, engine::Required)
        .Field("movers", &Needy::movers, engine::EveryElementSet)
        .RequiresComponent<Mover>();
    r.Add<Sensor>("Sensor").RequiresComponentOnParent<Mover>();
}

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(SPLATFORM_SOURCE_DIR) / "tests/engine/content/fixtures";
}

// A loader on the fixture folder (templates Crate, Door, tiles/Ground, CycleA/B, Broken,
// Needy, Sensor)
// with the test components registered and one named layer besides Default.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        RegisterTestComponents(registry);
        layers.Define(8, "Player");
    }
    // A built object and its components hold each other until an engine destroys them,
    // so everything a test built goes to a throwaway engine at the end.
    ~ContentTest() override {
        engine::Engine disposer(engine::DefaultServices(FixtureRoot()));
        for (auto& o : built) disposer.Adopt(o, nullptr);
    }

    std::vector<std::shared_ptr<engine::SceneObject>> Build(const std::vector<engine::PreparedObject>& roots) {
        auto objects = engine::SceneBuilder::Build(roots);
        built.insert(built.end(), objects.begin(), objects.end());
        return objects;
    }
    std::shared_ptr<engine::SceneObject> Build(const engine::PreparedObject& root) {
        auto o = engine::SceneBuilder::Build(root);
        built.push_back(o);
        return o;
    }

    std::shared_ptr<const engine::PreparedScene> Prepare(const std::string& json) {
        return loader.PrepareSceneText(json, "content/scenes/test.json");
    }
    // The message of the ContentError that preparing and building `json` throws; "" if none.
    std::string LoadError(const std::string& json) {
        try {
            Build(Prepare(json)->roots);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }

    engine::Registry registry;
    engine::Layers layers;
    engine::ContentLoader loader{registry, layers, FixtureRoot()};
    std::vector<std::shared_ptr<engine::SceneObject>> built;
};

// The object at a path of child names below `root` ("Switch", "Tiles/Ground (0,0)").
inline engine::SceneObject* Child(engine::SceneObject& root, const std::string& path) {
    engine::SceneObject* o = &root;
    std::size_t start = 0;
    while (o && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        engine::SceneObject* next = nullptr;
        for (auto& c : o->Children())
            if (c->name == name) next = c.get();
        o = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return o;
}

}  // namespace contenttest
