// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class BoxCollider2D;
struct PointerEvent;
struct ComponentClass;
class Engine;

// Base of every behaviour attached to a scene object. The engine calls the virtual
// steps at fixed moments of the frame (see Engine::RunFrame for the order).
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // --- steps, called by the engine --------------------------------------------
    virtual void Awake() {}        // creation: once, when the object is first active
    virtual void Start() {}        // before the first frame step
    // A component that keeps one of these three as it is here (empty) is called for it once,
    // then left out of that pass: most components of a level (tiles, sprites, colliders)
    // have none of them. An override need not call the base.
    virtual void Update() { emptySteps_ |= kEmptyUpdate; }            // every frame
    virtual void FixedUpdate() { emptySteps_ |= kEmptyFixedUpdate; }  // every physics step
    virtual void LateUpdate() { emptySteps_ |= kEmptyLateUpdate; }    // after all frame steps
    virtual void OnDestroy() {}    // destruction, once (only if Awake ran)
    // Trigger contacts, delivered after the physics step.
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
    // Pointer events on this object (UI element or world collider).
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}

    // --- state -------------------------------------------------------------------
    SceneObject& Object() const { return *object_; }
    // The engine of the component's object: the one whose game, services and systems this
    // component belongs to. Throws before an engine adopts the object (a codec or a
    // constructor has none yet); FindEngine() is null then.
    Engine& GetEngine() const;
    Engine* FindEngine() const;
    Transform& transform() const;
    bool IsAlive() const { return alive_; }
    bool enabled = true;
    // Alive, enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // The registered class name ("GameMaster"), or the C++ type name when unregistered.
    std::string TypeName() const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> SelfRef() { return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this())); }

    // --- timed routines and delayed calls ---------------------------------------
    // The routine's first pass has already run (routines start eagerly); this hands
    // its later passes to the engine's scheduler.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Runs the registered operation `name` of this component once, `delay` seconds of
    // game time later, unless the object is destroyed first.
    void Invoke(std::string_view name, float delay);
    void CancelInvoke();

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Scheduler;
    std::shared_ptr<SceneObject> object_;  // cleared cycle at destruction keeps the object readable
    const ComponentClass* type_ = nullptr;
    bool alive_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool registered_ = false;
    // The steps found empty (the base's own): called once to find out, then skipped.
    static constexpr unsigned char kEmptyUpdate = 1, kEmptyFixedUpdate = 2, kEmptyLateUpdate = 4;
    unsigned char emptySteps_ = 0;
};

}  // namespace engine
