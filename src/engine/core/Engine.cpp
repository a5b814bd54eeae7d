#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/content/SceneBuilder.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/LocalAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Resources.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Waits in game time compare with this much slack, so that three frames of 1/30 s
// complete a 0.1 s wait although 3 * (1/30) may round just below 0.1.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine::Engine(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)),
      registry_(std::make_unique<Registry>()),
      content_(std::make_unique<ContentLoader>(*registry_, layers_, dataDir_)),
      prefs_(std::make_unique<MemoryPrefs>()),
      analytics_(std::make_unique<MemoryAnalytics>()),
      ads_(std::make_unique<LocalAds>()),
      resources_(std::make_unique<Resources>(dataDir_)),
      language_(std::make_unique<DeviceLanguage>()),
      activeScene_(std::make_shared<Scene>("")),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    for (auto& f : abandonedLoads_) f.wait();
    // A worker still reading must finish before the loader goes; a deferred read never started.
    auto& pending = pendingLoad_.prepared;
    if (pendingLoad_.active && pending.valid() && pending.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        pending.wait();
    // Everything still alive gets its destruction step, as on a scene unload.
    for (auto& root : AllRootObjects()) DestroyObjectNow(*root);
    for (auto& e : routines_) DestroyRoutine(*e);
    // Owned systems go last, newest first: later ones may use earlier ones.
    while (!ownedSystems_.empty()) {
        RemoveSystem(ownedSystems_.back().get());
        ownedSystems_.pop_back();
    }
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
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void Engine::RemoveSystem(EngineSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

// =====================================================================================
// The frame. This is the one place that fixes the order of everything the game sees.
// =====================================================================================
void Engine::RunFrame(float deltaTime) {
    BeginTime(deltaTime);                                  // 1. time
    SwitchSceneIfDue();                                    // 2. scene switch
    input_.BeginFrame();                                   // 3. input
    for (auto* s : std::vector(systems_)) s->OnInput(*this);
    RunStarts();                                           // 4. before-first-frame steps
    RunPhysics();                                          // 5. fixed steps, world step, contacts
    RunUpdates();                                          // 6. frame steps
    RunInvokesAndRoutines();                               // 7. delayed calls, then timed routines
    RunLateUpdates();                                      // 8. after-all-frame steps
    for (auto* s : std::vector(systems_)) s->OnRender(*this);  // 9. render, then audio
    for (auto* s : std::vector(systems_)) s->OnAudio(*this);
    RunEndOfFrameDestroys();                               // 10. end-of-frame destructions
    for (auto* s : std::vector(systems_)) s->OnEndOfFrame(*this);
}

void Engine::BeginTime(float deltaTime) {
    ++time_.frameCount;
    float dt = paused_ ? 0.0f : std::clamp(deltaTime, 0.0f, Time::maximumDeltaTime);
    time_.deltaTime = dt;
    time_.time += dt;
}

template <class Step>
void Engine::ForEachActiveComponent(Step step) {
    // Components created during the pass wait for the next one; dead ones are skipped.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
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
        ForEachActiveComponent([](Component& c) { c.FixedUpdate(); });
        for (auto* s : std::vector(systems_)) s->OnPhysicsStep(*this, Time::fixedDeltaTime);
    }
}

void Engine::RunUpdates() {
    ForEachActiveComponent([](Component& c) { c.Update(); });
}

void Engine::RunLateUpdates() {
    ForEachActiveComponent([](Component& c) { c.LateUpdate(); });
}

void Engine::RunInvokesAndRoutines() {
    const double now = time_.time + kTimeEpsilon;
    // Delayed calls: due ones, earliest first, then in the order they were made. A call
    // made during this pass waits for a later frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now && invokes_[i].frame < time_.frameCount)
            due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due : invokes_[a].order < invokes_[b].order;
    });
    std::vector<std::uint64_t> dueOrders;
    for (size_t i : due) dueOrders.push_back(invokes_[i].order);
    for (std::uint64_t order : dueOrders) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [&](auto& e) { return e.order == order; });
        if (it == invokes_.end() || it->cancelled) continue;
        std::shared_ptr<Component> owner = it->owner;
        std::string op = it->operation;
        it->cancelled = true;  // runs once
        if (!owner->alive_) continue;
        owner->type_->operations.find(op)->second(*owner);
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });

    // Timed routines whose wait is over.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.handle || e.stopped) continue;
        auto& p = e.handle.promise();
        if (p.suspendedInFrame >= time_.frameCount || p.resumeAt > now) continue;
        ResumeRoutine(e);
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return !e->handle; });
}

void Engine::ResumeRoutine(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    std::exception_ptr error = e.handle.promise().error;
    if (e.stopped || e.handle.done()) DestroyRoutine(e);
    if (error) std::rethrow_exception(error);
}

void Engine::DestroyRoutine(RoutineEntry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.stopped = true;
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
    std::erase_if(abandonedLoads_, [](auto& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

// =====================================================================================
// Scenes
// =====================================================================================
void Engine::LoadScene(const std::string& name) { RequestLoad(name, std::launch::deferred); }

void Engine::LoadSceneAsync(const std::string& name) { RequestLoad(name, std::launch::async); }

// Deferred: read on the main thread at the switch. Async: read on a worker thread now.
// A request replaces a pending one; the replaced worker is kept until it has finished.
void Engine::RequestLoad(const std::string& name, std::launch policy) {
    auto& old = pendingLoad_.prepared;
    if (pendingLoad_.active && old.valid() && old.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        abandonedLoads_.push_back(old);
    pendingLoad_.active = true;
    pendingLoad_.name = name;
    pendingLoad_.requestedInFrame = time_.frameCount;
    ContentLoader* loader = content_.get();
    pendingLoad_.prepared = std::async(policy, [loader, name] { return loader->PrepareScene(name); }).share();
}

void Engine::SwitchSceneIfDue() {
    if (!pendingLoad_.active) return;
    auto& f = pendingLoad_.prepared;
    const auto status = f.wait_for(std::chrono::seconds(0));
    if (status == std::future_status::timeout) {
        // Deterministic runs (headless) wait for the worker at the first frame after the
        // request, so the switch lands on the same frame on every machine.
        if (!deterministicLoads_ || pendingLoad_.requestedInFrame >= time_.frameCount) return;
    }
    pendingLoad_.active = false;
    try {
        SwitchTo(f.get());  // a broken or missing scene throws before anything changes
    } catch (const ContentError& e) {
        if (!loadFailed_) throw;
        loadFailed_(pendingLoad_.name, e);  // the current scene plays on
    }
}

void Engine::LoadSceneNow(const std::string& name) { SwitchTo(content_->PrepareScene(name)); }

void Engine::SwitchTo(const std::shared_ptr<const PreparedScene>& prepared) {
    // Build first: a broken scene throws here and the old scene stays untouched.
    std::vector<std::shared_ptr<SceneObject>> roots = SceneBuilder::Build(prepared->roots);

    auto old = activeScene_;
    for (auto& root : std::vector(old->roots_)) DestroyObjectNow(*root);
    activeScene_ = std::make_shared<Scene>(prepared->name);
    for (auto& root : roots) Adopt(root, nullptr);
    for (auto& root : roots)
        if (root->IsAlive()) AwakeTree(*root);

    for (auto& [token, handler] : std::vector(sceneLoadedHandlers_)) {
        const bool stillSubscribed = std::any_of(sceneLoadedHandlers_.begin(), sceneLoadedHandlers_.end(),
                                                 [t = token](auto& h) { return h.first == t; });
        if (stillSubscribed) handler(*activeScene_);
    }
}

int Engine::SubscribeSceneLoaded(SceneLoadedHandler h) {
    const int token = nextHandlerToken_++;
    sceneLoadedHandlers_.emplace_back(token, std::move(h));
    return token;
}

void Engine::UnsubscribeSceneLoaded(int token) {
    std::erase_if(sceneLoadedHandlers_, [token](auto& h) { return h.first == token; });
}

// =====================================================================================
// Objects
// =====================================================================================
Ref<SceneObject> Engine::Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation, SceneObject* parent) {
    if (!tmpl) throw ContentError("Instantiate: no template given");
    std::shared_ptr<SceneObject> root = SceneBuilder::Build(tmpl->root);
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
    if (!c.type_) c.type_ = registry_->Find(std::type_index(typeid(c)));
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
    for (auto& c : o.components_) StopRoutines(*c);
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
    StopRoutines(c);
    CancelInvokes(c);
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
    std::vector<std::shared_ptr<SceneObject>> all = activeScene_->roots_;
    all.insert(all.end(), persistent_.begin(), persistent_.end());
    return all;
}

// =====================================================================================
// Timed routines and delayed calls
// =====================================================================================
void Engine::ScheduleRoutine(Component& owner, Routine::Handle h) {
    if (h.done() || !owner.alive_ || !owner.object_->ActiveInHierarchy()) {
        std::exception_ptr error = h.promise().error;
        h.destroy();
        if (error) std::rethrow_exception(error);
        return;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->owner = owner.shared_from_this();
    e->handle = h;
    routines_.push_back(std::move(e));
}

void Engine::StopRoutines(Component& owner) {
    for (auto& e : routines_) {
        if (e->owner.get() != &owner || !e->handle) continue;
        if (e->running)
            e->stopped = true;  // finished off when it suspends or ends
        else
            DestroyRoutine(*e);
    }
}

void Engine::SuspendForSeconds(Routine::Handle h, float seconds) const {
    auto& p = h.promise();
    p.resumeAt = time_.time + static_cast<double>(seconds);
    p.suspendedInFrame = time_.frameCount;
}

void Engine::ScheduleInvoke(Component& owner, std::string_view operation, float delay) {
    if (!owner.type_ || owner.type_->operations.find(operation) == owner.type_->operations.end())
        throw std::invalid_argument("Invoke: " + owner.TypeName() + " has no operation '" + std::string(operation) + "'");
    if (!owner.alive_) return;
    InvokeEntry e;
    e.owner = owner.shared_from_this();
    e.operation = std::string(operation);
    e.due = time_.time + static_cast<double>(delay);
    e.frame = time_.frameCount;
    e.order = invokeOrder_++;
    invokes_.push_back(std::move(e));
}

void Engine::CancelInvokes(Component& owner) {
    for (auto& e : invokes_)
        if (e.owner.get() == &owner) e.cancelled = true;
}

size_t Engine::LiveComponentCount() const {
    return static_cast<size_t>(std::count_if(components_.begin(), components_.end(), [](auto& c) { return c->alive_; }));
}

size_t Engine::PendingRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return e->handle != nullptr; }));
}

}  // namespace engine
