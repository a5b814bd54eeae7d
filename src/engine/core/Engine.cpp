// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/Prefs.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Physics steps are counted with the same slack as waits (Scheduler.h): 0.04 s is two
// steps of 0.02 s although the float sum may round just below.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

class Engine::RunningScope {
public:
    explicit RunningScope(Engine& e) : before_(g_current) { g_current = &e; }
    ~RunningScope() { g_current = before_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    Engine* before_;
};

EngineServices::EngineServices() = default;
EngineServices::~EngineServices() = default;
EngineServices::EngineServices(EngineServices&&) noexcept = default;
EngineServices& EngineServices::operator=(EngineServices&&) noexcept = default;

namespace {
template <class T>
T Given(T service, const char* what) {
    if (!service) throw std::invalid_argument(std::string("an engine is made with every service: no ") + what);
    return service;
}
}  // namespace

Engine::Engine(EngineServices services)
    : content_(Given(std::move(services.content), "content")(layers_)),
      prefs_(Given(std::move(services.prefs), "preferences")),
      analytics_(Given(std::move(services.analytics), "analytics")),
      ads_(Given(std::move(services.ads), "ads")),
      language_(Given(std::move(services.language), "device language")),
      activeScene_(std::make_shared<Scene>("")),
      scenes_(*content_),
      scheduler_(time_),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // The scene switcher goes after the objects but waits for its workers in its own
    // destructor, before the content they read through (declared earlier) goes.
    // Everything still alive gets its destruction step, as on a scene unload.
    {
        RunningScope running(*this);
        for (auto& root : AllRootObjects()) DestroyObjectNow(*root);
        scheduler_.Clear();
    }
    // Owned systems go last, newest first: later ones may use earlier ones.
    while (!ownedSystems_.empty()) {
        RemoveSystem(ownedSystems_.back().get());
        ownedSystems_.pop_back();
    }
    attached_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::SetPrefs(std::unique_ptr<Prefs> p) { prefs_ = std::move(p); }
void Engine::SetAnalytics(std::unique_ptr<Analytics> a) { analytics_ = std::move(a); }
void Engine::SetAds(std::unique_ptr<Ads> a) { ads_ = std::move(a); }

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
    // After the last system of the same or an earlier phase.
    auto at = std::find_if(systems_.begin(), systems_.end(), [s](EngineSystem* x) { return x->Phase() > s->Phase(); });
    systems_.insert(at, s);
}

void Engine::RemoveSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

// =====================================================================================
// The frame. This is the one place that fixes the order of everything the game sees.
// =====================================================================================
//
// Every system hook runs the systems phase by phase (SystemPhase): at step 3 the input
// source (window events, replay, demo) feeds Input, a recorder reads it, then pointer
// routing turns pointers into events, UI first, then world objects.
void Engine::RunFrame(float deltaTime) {
    RunningScope running(*this);
    BeginTime(deltaTime);                    // 1. time
    SwitchSceneIfDue();                      // 2. scene switch
    input_.BeginFrame();                     // 3. input: source, recording, pointer routing
    RunSystems(&EngineSystem::OnInput);
    RunStarts();                             // 4. before-first-frame steps
    RunPhysics();                            // 5. fixed steps, world step, contacts
    RunUpdates();                            // 6. frame steps
    scheduler_.RunDue();                     // 7. delayed calls, then timed routines
    RunLateUpdates();                        // 8. after-all-frame steps
    RunSystems(&EngineSystem::OnRender);     // 9. render, then audio
    RunSystems(&EngineSystem::OnAudio);
    RunEndOfFrameDestroys();                 // 10. end-of-frame destructions
    RunSystems(&EngineSystem::OnEndOfFrame);
}

void Engine::RunSystems(void (EngineSystem::*hook)(Engine&)) {
    // A copy: a hook may add or remove systems (the demo adopts a replay).
    for (EngineSystem* s : std::vector(systems_)) (s->*hook)(*this);
}

void Engine::BeginTime(float deltaTime) {
    ++time_.frameCount;
    float dt = Paused() ? 0.0f : std::clamp(deltaTime, 0.0f, Time::maximumDeltaTime) * timeScale_;
    time_.deltaTime = dt;
    time_.time += dt;
}

template <class Step>
void Engine::ForEachActiveComponent(unsigned char emptyStep, Step step) {
    // Components created during the pass wait for the next one; dead ones are skipped, and
    // so are those whose step for this pass is known to be empty.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        if (components_[i]->emptySteps_ & emptyStep) continue;
        std::shared_ptr<Component> c = components_[i];
        if (c->alive_ && c->started_ && c->enabled && c->object_->ActiveInHierarchy()) step(*c);
    }
}

void Engine::RunStarts() {
    // Index loop: a Start may create objects whose components join the queue.
    std::vector<std::shared_ptr<Component>> waiting;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        std::shared_ptr<Component> c = startQueue_[i];
        if (!c->alive_ || c->started_) continue;
        if (!c->object_->ActiveInHierarchy()) {
            c->startQueued_ = false;  // queued again when its object is activated
            continue;
        }
        if (!c->enabled) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
    startQueue_ = std::move(waiting);
}

void Engine::RunPhysics() {
    physicsAccumulator_ += time_.deltaTime;
    while (physicsAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime) {
        physicsAccumulator_ -= Time::fixedDeltaTime;
        ForEachActiveComponent(Component::kEmptyFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (auto* s : std::vector(systems_)) s->OnPhysicsStep(*this, Time::fixedDeltaTime);
    }
}

void Engine::RunUpdates() {
    ForEachActiveComponent(Component::kEmptyUpdate, [](Component& c) { c.Update(); });
}

void Engine::RunLateUpdates() {
    ForEachActiveComponent(Component::kEmptyLateUpdate, [](Component& c) { c.LateUpdate(); });
}

void Engine::RunEndOfFrameDestroys() {
    // Destruction steps may queue further destructions: drain until empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& o : objects) DestroyObjectNow(*o);
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& c : comps) DestroyComponentNow(*c);
    }
    std::erase_if(components_, [](const std::shared_ptr<Component>& c) { return !c->alive_; });
    scenes_.DropFinishedWorkers();
}

// =====================================================================================
// Scenes
// =====================================================================================
void Engine::LoadScene(const std::string& name) { scenes_.Request(name, false, time_.frameCount); }

void Engine::LoadSceneAsync(const std::string& name) { scenes_.Request(name, true, time_.frameCount); }

void Engine::SwitchSceneIfDue() {
    // Built first: a broken scene throws there and the old scene stays untouched.
    scenes_.SwitchIfDue(
        time_.frameCount,
        {.build = [this](const PreparedScene& p) { return content_->Build(p); },
         .ready = [this](const SceneSwitcher::Roots& roots) { return SystemsReadyFor(roots); },
         .switchTo = [this](const PreparedScene& p,
                            SceneSwitcher::Roots roots) { SwitchTo(content_->NameOf(p), std::move(roots)); }});
}

bool Engine::SystemsReadyFor(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    bool all = true;
    for (EngineSystem* s : std::vector(systems_)) all = s->ReadyFor(*this, roots) && all;
    return all;
}

void Engine::LoadSceneNow(const std::string& name) { LoadSceneNow(content_->Prepare(name)); }

void Engine::LoadSceneNow(const std::shared_ptr<const PreparedScene>& prepared) {
    SwitchTo(content_->NameOf(*prepared), content_->Build(*prepared));
}

void Engine::SwitchTo(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots) {
    RunningScope running(*this);
    auto old = activeScene_;
    for (auto& root : std::vector(old->RootObjects())) DestroyObjectNow(*root);
    activeScene_ = std::make_shared<Scene>(name);
    for (auto& root : roots) Adopt(root, nullptr);
    for (auto& root : roots)
        if (root->IsAlive()) AwakeTree(*root);

    sceneLoaded_.Invoke(*activeScene_);
}

// =====================================================================================
// Objects
// =====================================================================================
Ref<SceneObject> Engine::Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation, SceneObject* parent) {
    if (!tmpl) throw ContentError("Instantiate: no template given");
    std::shared_ptr<SceneObject> root = content_->Build(*tmpl);
    Adopt(root, parent);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    AwakeTree(*root);
    return Ref<SceneObject>(root);
}

Ref<SceneObject> Engine::CreateObject(std::string name, SceneObject* parent) {
    auto o = std::make_shared<SceneObject>(std::move(name));
    Adopt(o, parent);
    return Ref<SceneObject>(o);
}

void Engine::Adopt(const std::shared_ptr<SceneObject>& root, SceneObject* parent) {
    if (parent)
        parent->AdoptChild(root);
    else
        AttachRoot(root);
    // Wire the subtree to the engine: flags first, then components in tree order.
    std::vector<SceneObject*> order;
    root->VisitDepthFirst(true, [&](const SceneObject& o) {
        order.push_back(const_cast<SceneObject*>(&o));
        return false;
    });
    for (SceneObject* o : order) {
        o->engine_ = this;
        o->scene_ = parent ? parent->scene_ : root->scene_;
        const bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
        for (auto& c : o->components_) Register(*c);
    }
}

void Engine::AttachRoot(const std::shared_ptr<SceneObject>& o) {
    o->parent_ = nullptr;
    if (o->persistent_) {
        persistent_.push_back(o);
        o->scene_ = nullptr;
    } else {
        activeScene_->AddRoot(o);
        o->scene_ = activeScene_.get();
    }
}

void Engine::DetachRoot(SceneObject& o) {
    if (o.parent_) return;
    if (o.persistent_) {
        std::erase_if(persistent_, [&](auto& p) { return p.get() == &o; });
    } else if (o.scene_) {
        o.scene_->RemoveRoot(&o);
    }
}

void Engine::AwakeTree(SceneObject& root) {
    if (!root.alive_ || !root.activeInHierarchy_) return;
    for (auto& c : std::vector(root.components_))
        if (c->alive_ && !c->awoken_) AwakeComponent(*c);
    for (auto& child : std::vector(root.children_)) AwakeTree(*child);
}

void Engine::Register(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    if (!c.type_) c.type_ = content_->ClassOf(std::type_index(typeid(c)));
    components_.push_back(c.shared_from_this());
}

void Engine::AwakeComponent(Component& c) {
    if (c.awoken_ || !c.alive_) return;
    c.awoken_ = true;
    c.Awake();
    if (c.alive_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(c.shared_from_this());
    }
}

void Engine::OnActivated(SceneObject& o) {
    for (auto& c : std::vector(o.components_)) {
        if (!c->alive_) continue;
        if (!c->awoken_) {
            AwakeComponent(*c);
        } else if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
    }
}

void Engine::OnDeactivated(SceneObject& o) {
    for (auto& c : o.components_) scheduler_.StopRoutines(*c);
}

void Engine::Destroy(SceneObject& o) {
    if (!o.alive_ || o.destroyQueued_) return;
    o.destroyQueued_ = true;
    destroyQueue_.push_back(o.shared_from_this());
}

void Engine::Destroy(Component& c) {
    if (c.alive_) componentDestroyQueue_.push_back(c.shared_from_this());
}

void Engine::DestroyImmediate(SceneObject& o) { DestroyObjectNow(o); }

void Engine::DestroyImmediate(Component& c) { DestroyComponentNow(c); }

void Engine::DestroyObjectNow(SceneObject& o) {
    if (!o.alive_) return;
    std::shared_ptr<SceneObject> keep = o.shared_from_this();
    for (auto& child : std::vector(o.children_)) DestroyObjectNow(*child);
    for (auto& c : std::vector(o.components_)) DestroyComponentNow(*c);
    o.alive_ = false;
    if (o.parent_) {
        auto& sib = o.parent_->children_;
        std::erase_if(sib, [&](auto& s) { return s.get() == &o; });
        o.parent_ = nullptr;
    } else {
        DetachRoot(o);
    }
    o.components_.clear();  // breaks the object <-> component cycle; Refs keep both readable
}

void Engine::DestroyComponentNow(Component& c) {
    if (!c.alive_) return;
    std::shared_ptr<Component> keep = c.shared_from_this();
    if (c.awoken_) c.OnDestroy();
    c.alive_ = false;
    scheduler_.StopRoutines(c);
    scheduler_.CancelInvokes(c);
    // The object keeps listing it until the object itself goes, unless only the
    // component was destroyed.
    if (c.object_ && c.object_->alive_) std::erase_if(c.object_->components_, [&](auto& x) { return x.get() == &c; });
}

void Engine::KeepAcrossScenes(SceneObject& o) {
    if (!o.alive_ || o.persistent_) return;
    if (o.parent_) o.SetParent(nullptr);
    DetachRoot(o);
    o.persistent_ = true;
    AttachRoot(o.shared_from_this());
}

std::vector<std::shared_ptr<SceneObject>> Engine::AllRootObjects() const {
    std::vector<std::shared_ptr<SceneObject>> all = activeScene_->RootObjects();
    all.insert(all.end(), persistent_.begin(), persistent_.end());
    return all;
}

}  // namespace engine
