// SPDX-License-Identifier: MIT
#include "engine/core/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/ComponentClass.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Forwards a component's routines and delayed calls to the scheduler of the engine that runs its
// object. The engine is looked up through object_ on each call, so the answer changes once an
// engine adopts the object. Without one, GetEngine and Invoke throw, while stopping and cancelling
// do nothing.
Component::~Component() = default;

Transform& Component::transform() const { return object_->transform; }

bool Component::IsActiveAndEnabled() const {
    return alive_ && enabled && object_ && object_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    if (type_) return type_->name;
    // typeid sees the dynamic type here, so a derived class is named rather than Component.
    return typeid(*this).name();
}

Engine* Component::FindEngine() const { return object_ ? object_->GetEngine() : nullptr; }

Engine& Component::GetEngine() const {
    if (Engine* engine = FindEngine()) return *engine;
    throw std::logic_error(TypeName() + " is not on an object of a running engine");
}

void Component::StartRoutine(Routine routine) {
    // Release leaves this function owning the handle: it must be destroyed or handed on.
    Routine::Handle h = routine.Release();
    if (!h) return;
    Engine* engine = FindEngine();
    if (!engine) {
        h.destroy();  // an object no engine runs: nothing would ever resume it
        return;
    }
    engine->GetScheduler().AddRoutine(*this, h);
}

void Component::StopAllRoutines() {
    // Without an engine, StartRoutine kept nothing, so nothing needs stopping.
    if (Engine* engine = FindEngine()) engine->GetScheduler().StopRoutines(*this);
}

void Component::Invoke(std::string_view name, float delay) {
    Engine* engine = FindEngine();
    if (!engine) throw std::logic_error("Invoke: " + TypeName() + " is not on an object of a running engine");
    engine->GetScheduler().AddInvoke(*this, name, delay);
}

void Component::CancelInvoke() {
    if (Engine* engine = FindEngine()) engine->GetScheduler().CancelInvokes(*this);
}

}  // namespace engine
