// SPDX-License-Identifier: MIT
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// Maintains the object tree and tells the engine what changes in it. An object counts as active
// only if it and all its ancestors are, and that result is cached and pushed down whenever a flag
// or parent changes. Engine calls are made only once an engine has adopted the object.
SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() = default;

// Object and component hold each other, so the component's link must be cut for either to be
// freed.
void SceneObject::ReleaseUnadopted() {
    for (const auto& child : children_) child->ReleaseUnadopted();
    for (const auto& c : components_) c->object_.reset();
    components_.clear();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend only on this result, so an unchanged one ends the walk. Activating an
    // object under an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (engine_ && alive_) {
        if (now)
            engine_->OnActivated(*this);
        else
            engine_->OnDeactivated(*this);
    }
    const auto children = children_;  // a step run above may re-parent
    // Reads the field again rather than `now`, as a step run above may have changed it.
    for (auto& c : children) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

void SceneObject::AdoptChild(std::shared_ptr<SceneObject> child) {
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Must be read before the parent changes, to be restored under the new one.
    const Vec3 worldPos = transform.Position();
    const float worldRot = transform.Rotation();

    // Keeps this object alive while no parent or scene list holds it.
    std::shared_ptr<SceneObject> self = shared_from_this();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    } else if (engine_) {
        engine_->DetachRoot(*this);
    }
    parent_ = nullptr;
    if (newParent) {
        newParent->AdoptChild(self);
        // scene_ of the subtree follows the new parent
        VisitDepthFirst(true, [&](const SceneObject& o) {
            const_cast<SceneObject&>(o).scene_ = newParent->scene_;
            // False keeps the visit going through the whole subtree.
            return false;
        });
    } else if (engine_) {
        engine_->AttachRoot(self);
    }
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::AttachComponent(std::shared_ptr<Component> c, bool runAwake) {
    c->object_ = shared_from_this();
    components_.push_back(c);
    if (engine_ && alive_) {
        engine_->Register(*c);
        // On an inactive object the creation step waits for activation.
        if (runAwake && activeInHierarchy_) engine_->AwakeComponent(*c);
    }
}

bool SceneObject::VisitDepthFirst(bool includeInactive,
                                  const std::function<bool(const SceneObject&)>& visit) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    if (visit(*this)) return true;
    for (auto& c : children_)
        if (c->VisitDepthFirst(includeInactive, visit)) return true;
    return false;
}

}  // namespace engine
