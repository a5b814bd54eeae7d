// SPDX-License-Identifier: MIT
#include "EngineFixture.h"

using engine::Ref;
using engine::SceneObject;

TEST_F(EngineTest, DestroyedComponentStaysReadableButTestsFalse) {
    auto r = AddRecorder("r");
    r->value = 42;
    // Taken while the object is alive, so that the same reference can be tested on both sides of
    // the destruction.
    Ref<SceneObject> obj = r->Object().SelfRef();
    ASSERT_TRUE(r);
    engine->DestroyImmediate(*obj);
    EXPECT_FALSE(r);
    EXPECT_FALSE(obj);
    // IsSet and the bool test answer different questions: the reference was assigned and still is,
    // but what it points to is no longer alive.
    EXPECT_TRUE(r.IsSet());
    EXPECT_EQ(r->value, 42);            // fields keep their last values
    EXPECT_EQ(r->Object().name, "r");   // and so does its object
    EXPECT_EQ(journal.Count("r.OnDestroy"), 1u);
    Frames(2);
    EXPECT_FALSE(journal.Has("r.Update"));
    EXPECT_TRUE(engine->ActiveScene()->RootObjects().empty());
}

TEST_F(EngineTest, EndOfFrameDestructionLetsTheFrameFinish) {
    struct Killer : Recorder {
        Ref<SceneObject> victim;
        void Update() override {
            Recorder::Update();
            // From the second frame on, the victim's reference tests false, so no further request
            // is made for an object that is gone.
            if (victim) engine::Engine::Current().Destroy(*victim);
        }
    };
    // Created before the killer so that its Update comes first in the pass, which the single
    // "v.Update" counted at the end depends on.
    auto victim = AddRecorder("v");
    auto ko = engine->CreateObject("k");
    auto k = std::make_shared<Killer>();
    k->label = "k";
    k->victim = victim->Object().SelfRef();
    ko->AttachComponent(k);
    Frames(1);
    // Killer runs after the victim in the pass; the victim still gets its late step.
    EXPECT_TRUE(journal.Has("v.LateUpdate"));
    EXPECT_GT(journal.IndexOf("v.OnDestroy"), journal.IndexOf("v.LateUpdate"));
    EXPECT_FALSE(victim);
    Frames(1);
    // The one Update is from the first frame; the second frame gives the destroyed victim none.
    EXPECT_EQ(journal.Count("v.Update"), 1u);
}

TEST_F(EngineTest, DestroyRunsDestructionStepsChildrenFirstAndOnce) {
    auto parent = AddRecorder("parent");
    auto child = AddRecorder("child", &parent->Object());
    auto grandchild = AddRecorder("grandchild", &child->Object());
    engine->Destroy(parent->Object());
    engine->Destroy(parent->Object());  // a second request changes nothing
    Frames(1);
    EXPECT_EQ(journal.Count("parent.OnDestroy"), 1u);
    // IndexOf gives the first occurrence, so these two comparisons fix the order grandchild,
    // child, parent.
    EXPECT_LT(journal.IndexOf("grandchild.OnDestroy"), journal.IndexOf("child.OnDestroy"));
    EXPECT_LT(journal.IndexOf("child.OnDestroy"), journal.IndexOf("parent.OnDestroy"));
    EXPECT_FALSE(grandchild);
}

TEST_F(EngineTest, DestroyingOnlyAComponentKeepsItsObject) {
    auto r = AddRecorder("r");
    auto second = std::make_shared<Recorder>();
    second->label = "second";
    r->Object().AttachComponent(second);
    // Passing the component instead of its object ends just that component; the object and its
    // second Recorder live on.
    engine->DestroyImmediate(*r);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r->Object().IsAlive());
    // The destroyed Recorder was attached first, so finding "second" shows that lookup passes over
    // dead components.
    auto found = r->Object().GetComponent<Recorder>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->label, "second");
}

TEST_F(EngineTest, PersistentObjectsSurviveSceneLoads) {
    WriteScene("A", R"({"objects": [{"name": "inA", "components": [{"type": "Recorder", "label": "a"}]}]})");
    WriteScene("B", R"({"objects": [{"name": "inB", "components": [{"type": "Recorder", "label": "b"}]}]})");
    // Makes A the active scene without running a frame, so the objects added next belong to A and
    // would go with it if they were not kept.
    engine->LoadSceneNow("A");
    auto keeper = AddRecorder("keeper");
    auto child = AddRecorder("keeperChild", &keeper->Object());
    // Only the parent is named. Its child survives the load along with it, as the check on child
    // below shows.
    engine->KeepAcrossScenes(keeper->Object());
    auto inA = engine->ActiveScene()->RootObjects().front()->GetComponent<Recorder>();
    engine->LoadScene("B");
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "B");
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child);
    EXPECT_EQ(journal.Count("keeper.Update"), 1u);
    // Counts roots, so keeper is one entry and its child is not listed. Together with inB from the
    // new scene that makes the two roots below.
    EXPECT_EQ(engine->PersistentObjects().size(), 1u);
    EXPECT_EQ(engine->AllRootObjects().size(), 2u);
}

TEST_F(EngineTest, InstantiateBuildsATemplateAtAPoseAndRunsCreationAtOnce) {
    WriteTemplate("Thing", R"({"name": "Thing", "position": [5, 5], "components": [{"type": "Recorder", "label": "t"}],
        "children": [{"name": "Inner", "position": [1, 0], "components": [{"type": "Recorder", "label": "inner"}]}]})");
    auto parent = engine->CreateObject("parent");
    parent->transform.SetPosition({10, 0});
    auto tmpl = engine::ContentLoader::Of(*engine).LoadTemplate("Thing");
    // The pose is in world space and replaces the template's own position [5, 5]. Under a parent
    // at x = 10, a world x of 2 means a local x of -8.
    auto obj = engine->Instantiate(tmpl, {2, 3, 0}, 90.0f, parent.Get());
    EXPECT_TRUE(journal.Has("t.Awake"));
    EXPECT_TRUE(journal.Has("inner.Awake"));
    EXPECT_FALSE(journal.Has("t.Start"));
    EXPECT_EQ(obj->Parent(), parent.Get());
    EXPECT_NEAR(obj->transform.Position().x, 2, 1e-5);
    EXPECT_NEAR(obj->transform.Position().y, 3, 1e-5);
    // The child's local offset turns with its parent's quarter turn.
    const auto inner = obj->Children().front()->transform.Position();
    // The local offset (1, 0) turned by 90 degrees is (0, 1), and added to (2, 3) it gives (2, 4).
    EXPECT_NEAR(inner.x, 2, 1e-5);
    EXPECT_NEAR(inner.y, 4, 1e-5);
    Frames(1);
    EXPECT_LT(journal.IndexOf("t.Start"), journal.IndexOf("t.Update"));
}

TEST_F(EngineTest, ComponentLookupOnObjectDescendantsAndAncestors) {
    auto root = engine->CreateObject("root");
    auto mid = engine->CreateObject("mid", root.Get());
    auto leaf = AddRecorder("leaf", mid.Get());
    // The leaf is not switched off itself, but being under an inactive object is enough for the
    // default search from the root to skip it.
    mid->SetActive(false);
    EXPECT_FALSE(root->GetComponent<Recorder>());
    EXPECT_FALSE(root->GetComponentInChildren<Recorder>());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), leaf);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    // The upward search starts at the object itself, so the leaf finds its own Recorder first.
    EXPECT_EQ(leaf->Object().GetComponentInParent<Recorder>(), leaf);
    auto top = std::make_shared<Recorder>();
    root->AttachComponent(top);
    // Mid carries no Recorder, so the search climbs to the root, even though mid is inactive.
    auto fromMid = mid->GetComponentInParent<Recorder>();
    EXPECT_EQ(fromMid.Get(), top.get());
}

TEST_F(EngineTest, WorldTransformFollowsTheParentChain) {
    auto parent = engine->CreateObject("p");
    parent->transform.SetPosition({1, 1});
    parent->transform.SetRotation(90);
    parent->transform.SetLocalScale({2, 2, 1});
    auto child = engine->CreateObject("c", parent.Get());
    child->transform.SetLocalPosition({1, 0});
    // Scale first, then rotation, then translation: (1, 0) doubles to (2, 0), turns to (0, 2) and
    // moves by (1, 1) to (1, 3).
    EXPECT_NEAR(child->transform.Position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform.Position().y, 3, 1e-5);
    EXPECT_NEAR(child->transform.Rotation(), 90, 1e-5);
    EXPECT_NEAR(child->transform.LossyScale().x, 2, 1e-6);
    // Setting a world position solves for the local one: (-1, -1) from the parent, turned back by
    // 90 degrees and halved, is (-0.5, 0.5).
    child->transform.SetPosition({0, 0});
    EXPECT_NEAR(child->transform.Position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform.Position().y, 0, 1e-5);
    // Re-parenting keeps the world position.
    child->SetParent(nullptr);
    // Had the local position been kept instead, y would now be 0.5. Without a parent, the child
    // also becomes the second root of the scene.
    EXPECT_NEAR(child->transform.Position().y, 0, 1e-5);
    EXPECT_EQ(engine->ActiveScene()->RootObjects().size(), 2u);
}
