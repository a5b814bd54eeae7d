// SPDX-License-Identifier: MIT
// A scene file read and built without an engine: every setting lands in its field,
// every "#id" finds the object its own file means, templates and grids expand as written.
#include <thread>

#include "ContentFixture.h"

namespace {

using contenttest::Child;
using contenttest::ContentTest;
using contenttest::FastMover;
using contenttest::Mover;
using contenttest::Pointer;
using engine::SceneObject;

template <class T>
T* Get(SceneObject* o) {
    return o ? o->GetComponent<T>().Get() : nullptr;
}

class RoundTrip : public ContentTest {
protected:
    void SetUp() override {
        awakesBefore = Mover::awakes;
        roots = Build(loader.PrepareScene("RoundTrip")->roots);
        ASSERT_EQ(roots.size(), 7u);
        for (auto& r : roots) byName[r->name] = r.get();
    }
    SceneObject* Root(const std::string& name) { return byName.count(name) ? byName[name] : nullptr; }

    int awakesBefore = 0;
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::map<std::string, SceneObject*> byName;
};

TEST_F(RoundTrip, ObjectsKeepTheirPlacementAndFlags) {
    SceneObject* gm = Root("GameMaster");
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->tag, "GameController");
    EXPECT_EQ(gm->layer, 8);
    EXPECT_EQ(gm->transform.LocalPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(gm->transform.LocalRotation(), 90.0f);
    EXPECT_EQ(gm->transform.LocalScale(), (engine::Vec3{2, 3, 1}));
    SceneObject* spawn = Child(*gm, "Spawn");
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->Parent(), gm);
    EXPECT_FALSE(spawn->ActiveSelf());
    EXPECT_EQ(spawn->transform.LocalPosition(), (engine::Vec3{-6, -3, 0}));
    // Building runs no step: the engine does that once it has adopted the objects.
    EXPECT_EQ(Mover::awakes, awakesBefore);
    ASSERT_EQ(gm->Components().size(), 2u);
    EXPECT_EQ(&gm->Components()[0]->Object(), gm);
}

TEST_F(RoundTrip, EverySettingReachesItsField) {
    Mover* m = Get<Mover>(Root("GameMaster"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, -7);
    EXPECT_TRUE(m->flag);
    EXPECT_EQ(m->label, "gm");
    EXPECT_EQ(m->offset, (engine::Vec2{1, -1}));
    EXPECT_EQ(m->where, (engine::Vec3{4, 5, 0}));
    EXPECT_EQ(m->tint, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(m->mode, contenttest::Mode::Run);
    EXPECT_EQ(m->points, (std::vector<engine::Vec2>{{0, 0}, {1, 2}}));
    EXPECT_EQ(m->counts, (std::vector<int>{3, 1}));
    ASSERT_TRUE(m->prefab);
    EXPECT_EQ(m->prefab->name, "Crate");
    EXPECT_EQ(m->prefab, loader.LoadTemplate("Crate"));  // one cached template
}

TEST_F(RoundTrip, SceneReferencesFindTheirObjectsAndComponents) {
    SceneObject* gm = Root("GameMaster");
    Pointer* p = Get<Pointer>(gm);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->target.Get(), Child(*gm, "Spawn"));
    EXPECT_EQ(p->mover.Get(), Get<Mover>(Root("Crate 1")));
    ASSERT_EQ(p->movers.size(), 3u);
    EXPECT_EQ(p->movers[0], p->mover);
    // A Ref<Mover> takes a component of a class derived from Mover.
    EXPECT_EQ(p->movers[1].Get(), Get<FastMover>(Root("Fast")));
    EXPECT_EQ(p->movers[2].Get(), Get<Mover>(Root("Door")));
}

TEST_F(RoundTrip, TemplateInstancesTakeOverridesAndExtraChildren) {
    SceneObject* crate = Root("Crate 1");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->tag, "Pushable");                                  // from the template
    EXPECT_EQ(crate->transform.LocalPosition(), (engine::Vec3{3, 1, 2}));  // z from the template
    EXPECT_EQ(Get<Mover>(crate)->speed, 9.0f);                           // overridden
    EXPECT_EQ(Get<Mover>(crate)->label, "crate");                        // kept
    SceneObject* extra = Child(*crate, "Extra");
    ASSERT_TRUE(extra);
    // Written in the scene file, so its "#gm" is the scene's object.
    EXPECT_EQ(Get<Pointer>(extra)->target.Get(), Root("GameMaster"));
}

TEST_F(RoundTrip, EachInstanceResolvesItsTemplateIdsInsideItself) {
    SceneObject* a = Root("Door");
    SceneObject* b = Root("Door B");
    ASSERT_TRUE(a && b);
    for (SceneObject* door : {a, b}) {
        Pointer* sw = Get<Pointer>(Child(*door, "Switch"));
        ASSERT_TRUE(sw);
        EXPECT_EQ(sw->target.Get(), door) << door->name;  // not the other door, nor the scene's "frame"
        EXPECT_EQ(sw->mover.Get(), Get<Mover>(door)) << door->name;
    }
    EXPECT_EQ(b->transform.LocalRotation(), 45.0f);
    // An override is written in the scene: its ids are the scene's.
    Pointer* root = Get<Pointer>(b);
    EXPECT_EQ(root->target.Get(), Child(*Root("Crate 1"), "Extra"));
    EXPECT_EQ(root->mover.Get(), Get<Mover>(Root("Crate 1")));
    EXPECT_FALSE(Get<Pointer>(a)->target.IsSet());
}

TEST_F(RoundTrip, GridRowsReadTopToBottom) {
    SceneObject* tiles = Root("Tiles");
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->transform.LocalPosition(), (engine::Vec3{0, 10, 0}));
    std::vector<std::string> names;
    for (auto& t : tiles->Children()) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ground (0,0)", "Crate (2,0)", "Door (3,0)", "Ground (1,1)",
                                               "Ground (2,1)"}));
    // Two rows of cell height 0.5 from y = -4: the top row is at -3.5.
    EXPECT_EQ(Child(*tiles, "Ground (0,0)")->transform.LocalPosition(), (engine::Vec3{-8, -3.5f, 0}));
    EXPECT_EQ(Child(*tiles, "Crate (2,0)")->transform.LocalPosition(), (engine::Vec3{-6, -3.5f, 2}));
    EXPECT_EQ(Child(*tiles, "Ground (2,1)")->transform.LocalPosition(), (engine::Vec3{-6, -4, 0}));
    EXPECT_EQ(Get<Mover>(Child(*tiles, "Crate (2,0)"))->speed, 4.0f);
    EXPECT_EQ(Get<Mover>(Child(*tiles, "Ground (1,1)"))->label, "ground");
    // A legend override is the scene's writing; the tile's own template ids stay inside it.
    SceneObject* door = Child(*tiles, "Door (3,0)");
    EXPECT_EQ(Get<Pointer>(door)->target.Get(), Root("GameMaster"));
    EXPECT_EQ(Get<Pointer>(Child(*door, "Switch"))->target.Get(), door);
}

TEST_F(ContentTest, EnumsTakeNumbersAndColoursTakeArrays) {
    auto objects = Build(Prepare(R"({"objects": [{"components": [
        {"type": "Mover", "mode": 5, "plain": 1, "tint": [0.5, 0.25, 0], "switches": [true, false, true]}]}]})")->roots);
    Mover* m = Get<Mover>(objects.at(0).get());
    EXPECT_EQ(m->mode, contenttest::Mode::Run);
    EXPECT_EQ(m->plain, contenttest::Plain::B);
    EXPECT_EQ(m->tint, (engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(m->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(objects[0]->name, "Object");
}

TEST_F(ContentTest, ATemplateBuildsAgainAndAgainEachCopyReferringToItself) {
    engine::TemplateRef door = loader.LoadTemplate("Door");
    auto one = Build(door->root);
    auto two = Build(door->root);
    EXPECT_EQ(Get<Pointer>(Child(*one, "Switch"))->target.Get(), one.get());
    EXPECT_EQ(Get<Pointer>(Child(*two, "Switch"))->target.Get(), two.get());
}

TEST_F(ContentTest, ATemplateWhoseRootIsAnInstanceSharesThatScope) {
    // Double's root is a Door: Double's own ids and Door's both start at that root.
    engine::TemplateRef dbl = loader.PrepareTemplateText(
        R"({"template": "Door", "id": "outer", "override": {"Pointer": {"target": "#inner", "mover": "#outer"}},
            "children": [{"name": "Inner", "id": "inner"}]})",
        "Double", "content/templates/Double.json");
    auto root = Build(dbl->root);
    EXPECT_EQ(root->name, "Double");
    EXPECT_EQ(Get<Pointer>(root.get())->target.Get(), Child(*root, "Inner"));
    EXPECT_EQ(Get<Pointer>(root.get())->mover.Get(), Get<Mover>(root.get()));
    EXPECT_EQ(Get<Pointer>(Child(*root, "Switch"))->target.Get(), root.get());
}

TEST_F(ContentTest, AFailedBuildLeavesNothingBehind) {
    // The error is only found while building: Pointer is no Mover, which the
    // prepared file cannot tell for sure.
    auto prepared = Prepare(R"({"objects": [
        {"name": "M", "components": [{"type": "Mover"}, {"type": "Pointer", "target": "#q"}]},
        {"name": "Q", "id": "q", "components": [{"type": "Pointer", "mover": "#q"}]}]})");
    const int liveBefore = Mover::live;
    EXPECT_THROW(engine::SceneBuilder::Build(prepared->roots), engine::ContentError);
    EXPECT_EQ(Mover::live, liveBefore) << "half-built components were kept alive";
}

TEST_F(ContentTest, ScenesPreparedOnSeveralThreadsShareOneTemplate) {
    std::vector<engine::TemplateRef> seen(4);
    std::vector<std::string> errors(4);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] {
            try {
                for (int n = 0; n < 10; ++n) loader.PrepareScene("RoundTrip");
                seen[i] = loader.LoadTemplate("Door");
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    for (auto& w : workers) w.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(errors[i], "");
        EXPECT_EQ(seen[i], seen[0]);
    }
}

}  // namespace
