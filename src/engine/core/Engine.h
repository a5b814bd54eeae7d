// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/EngineServices.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSwitcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

struct PreparedScene;
struct Template;
using TemplateRef = std::shared_ptr<const Template>;

// The engine context: the frame loop, the objects of the active scene, and the platform
// services. One Engine is current at a time (Engine::Current()): the one constructed
// last and still alive, or the one running a frame, a scene build or its own end. The
// game reaches every service through it and nothing else is global.
class Engine {
public:
    // The usual services, reading the content of a folder, are setup/'s DefaultServices.
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // --- services --------------------------------------------------------------------
    // Read-only: the frame owns the clock.
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    Log& GetLog() { return log_; }
    Input& GetInput() { return input_; }
    Layers& GetLayers() { return layers_; }
    // The content it runs (ContentLoader::Of, Registry::Of and Resources::Of reach the
    // loader's parts).
    SceneContent& Content() { return *content_; }
    Prefs& GetPrefs() { return *prefs_; }
    Analytics& GetAnalytics() { return *analytics_; }
    Ads& GetAds() { return *ads_; }
    DeviceLanguage& GetDeviceLanguage() { return *language_; }
    void SetPrefs(std::unique_ptr<Prefs> p);
    void SetAnalytics(std::unique_ptr<Analytics> a);
    void SetAds(std::unique_ptr<Ads> a);

    // Plugs a subsystem into the frame; the engine does not own it. Systems run by their
    // declared phase (SystemPhase), and within a phase in the order they were added.
    void AddSystem(EngineSystem* s);
    // Plugs in a subsystem that the engine owns: it outlives every scene object (their
    // destruction steps may still use it) and goes with the engine.
    template <class T>
    T& AdoptSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        AddSystem(s.get());
        ownedSystems_.push_back(std::move(s));
        return ref;
    }
    void RemoveSystem(EngineSystem* s);
    template <class T>
    T* FindSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // State that the code above the engine keeps for one engine (the game's session),
    // made on first use: it outlives every scene object, whose destruction steps may
    // still read it, and goes with the engine. T is default-constructible.
    template <class T>
    T& Attached() {
        for (auto& [type, state] : attached_)
            if (type == typeid(T)) return *static_cast<T*>(state.get());
        auto made = std::make_shared<T>();
        attached_.emplace_back(typeid(T), made);
        return *made;
    }

    // --- the frame ---------------------------------------------------------------------
    // Runs one frame of `deltaTime` seconds (clamped to Time::maximumDeltaTime).
    void RunFrame(float deltaTime);
    // Game time stops while paused (a minimised or unfocused window): frames still run
    // their input and rendering, but no game time passes.
    void SetPaused(bool paused) { paused_ = paused; }
    // The game's own pause (a pause overlay): time stops exactly as for the window, and
    // the two never undo each other. Cleared by whoever set it.
    void SetGamePaused(bool paused) { gamePaused_ = paused; }
    bool GamePaused() const { return gamePaused_; }
    bool Paused() const { return paused_ || gamePaused_; }
    // How fast game time runs against the frames' own time (1 = as fast; the player's slower
    // game speed is 0.5 or 0.75): each frame's clamped length is scaled by it, so physics,
    // walking, waits and animations all slow down together. Kept within (0, 1].
    void SetTimeScale(float scale) { timeScale_ = scale > 0 && scale < 1 ? scale : 1; }
    float TimeScale() const { return timeScale_; }
    // The game asks to end the run (the menu's quit); the window loop stops before the
    // next frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- scenes ------------------------------------------------------------------------
    // Switches to the named scene at the start of the next frame (or of a later one, while
    // a system is not yet ready for it: EngineSystem::ReadyFor).
    void LoadScene(const std::string& name);
    // Reads and prepares the scene on a worker thread; the current scene keeps running
    // its frames, and the switch happens at the start of the first frame after it is ready
    // (and the systems are: in a window, once its pictures are made).
    void LoadSceneAsync(const std::string& name);
    bool SceneLoadPending() const { return scenes_.Pending(); }
    std::string PendingSceneName() const { return scenes_.PendingName(); }
    // Builds the named scene at once, replacing the active one (tests and start-up).
    void LoadSceneNow(const std::string& name);
    // The same with a scene already read and prepared (Content().Prepare, which may run on
    // another thread): a start-up reads the first scene while its window opens.
    void LoadSceneNow(const std::shared_ptr<const PreparedScene>& prepared);
    // Headless runs: an asynchronous load switches at the first frame after its request
    // (waiting for the worker if need be), so that every run is the same.
    void SetDeterministicLoads(bool on) { scenes_.SetDeterministic(on); }
    // What happens when a requested scene cannot be built (a content fault): by default
    // RunFrame throws the ContentError; with a handler the handler is told and the
    // current scene plays on, untouched (a player's window should not close over it).
    using LoadFailedHandler = SceneSwitcher::LoadFailedHandler;
    void SetLoadFailedHandler(LoadFailedHandler h) { scenes_.SetLoadFailedHandler(std::move(h)); }
    Scene* ActiveScene() const { return activeScene_.get(); }
    std::string ActiveSceneName() const { return activeScene_ ? activeScene_->Name() : std::string(); }
    // Raised after every scene switch, once every creation step of the new scene has run.
    Event<Scene&>& SceneLoaded() { return sceneLoaded_; }

    // --- objects -----------------------------------------------------------------------
    // Builds a template at a world position and rotation, as a root of the active scene
    // or a child of `parent`. Every creation step of the new objects has run on return.
    Ref<SceneObject> Instantiate(const TemplateRef& tmpl, Vec3 position, float rotation,
                                 SceneObject* parent = nullptr);
    // An empty object (a root of the active scene unless `parent` is given); its
    // components' creation steps run as they are added.
    Ref<SceneObject> CreateObject(std::string name, SceneObject* parent = nullptr);
    // Removes the object at the end of the frame.
    void Destroy(SceneObject& o);
    void Destroy(Component& c);
    // Removes at once: destruction steps (children first), then everything is dead.
    void DestroyImmediate(SceneObject& o);
    void DestroyImmediate(Component& c);
    // The object (a root; a child is detached first) survives every later scene load.
    void KeepAcrossScenes(SceneObject& o);
    const std::vector<std::shared_ptr<SceneObject>>& PersistentObjects() const { return persistent_; }
    // Roots of the active scene, then the persistent objects.
    std::vector<std::shared_ptr<SceneObject>> AllRootObjects() const;

    // Building from content: objects built by the content loader are adopted here.
    // Adds `root` to the active scene (or under `parent`) without running any step.
    void Adopt(const std::shared_ptr<SceneObject>& root, SceneObject* parent);
    // Runs the creation step of every component of the subtree that is active, in
    // order, parents before children.
    void AwakeTree(SceneObject& root);

    // Counts for tests and benchmarks.
    size_t PendingRoutineCount() const { return scheduler_.PendingRoutineCount(); }

private:
    // The hooks below are the engine's own bookkeeping, called by scene objects and
    // components as they change; game code goes through SceneObject and Component.
    friend class SceneObject;
    friend class Component;
    void Register(Component& c);  // a component attached to a live object
    void AwakeComponent(Component& c);
    void DetachRoot(SceneObject& o);                         // from the scene or the persistent set
    void AttachRoot(const std::shared_ptr<SceneObject>& o);  // to the active scene
    void OnActivated(SceneObject& o);
    void OnDeactivated(SceneObject& o);
    Scheduler& GetScheduler() { return scheduler_; }

    void BeginTime(float deltaTime);
    void RunSystems(void (EngineSystem::*hook)(Engine&));
    void SwitchSceneIfDue();
    void SwitchTo(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots);
    bool SystemsReadyFor(const std::vector<std::shared_ptr<SceneObject>>& roots);
    void RunStarts();
    void RunPhysics();
    void RunUpdates();
    void RunLateUpdates();
    void RunEndOfFrameDestroys();
    template <class Step>
    void ForEachActiveComponent(unsigned char emptyStep, Step step);
    void DestroyObjectNow(SceneObject& o);
    void DestroyComponentNow(Component& c);

    Time time_;
    Random random_;
    Log log_;
    Input input_;
    Layers layers_;
    std::unique_ptr<SceneContent> content_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Ads> ads_;
    std::unique_ptr<DeviceLanguage> language_;
    // Sorted by phase, then by the order they were added.
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> attached_;

    std::shared_ptr<Scene> activeScene_;
    std::vector<std::shared_ptr<SceneObject>> persistent_;
    SceneSwitcher scenes_;
    Event<Scene&> sceneLoaded_;
    Scheduler scheduler_;

    // Every live component, in creation order: the order of the frame passes.
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<Component>> startQueue_;
    std::vector<std::shared_ptr<SceneObject>> destroyQueue_;
    std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
    double physicsAccumulator_ = 0;
    bool paused_ = false;
    bool gamePaused_ = false;
    float timeScale_ = 1;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;

    // Makes this engine the current one while it runs a frame or a build, so that code
    // reached from its objects finds this engine even when a later one is alive.
    class RunningScope;
};

}  // namespace engine
