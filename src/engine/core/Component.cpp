#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform; }

bool Component::IsActiveAndEnabled() const {
    return alive_ && enabled && object_ && object_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    if (type_) return type_->name;
    return typeid(*this).name();
}

void Component::StartRoutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!object_ || !Engine::HasCurrent()) {
        h.destroy();
        return;
    }
    Engine::Current().ScheduleRoutine(*this, h);
}

void Component::StopAllRoutines() {
    if (Engine::HasCurrent()) Engine::Current().StopRoutines(*this);
}

void Component::Invoke(std::string_view name, float delay) { Engine::Current().ScheduleInvoke(*this, name, delay); }

void Component::CancelInvoke() {
    if (Engine::HasCurrent()) Engine::Current().CancelInvokes(*this);
}

}  // namespace engine
