// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;

// A node of a scene: name, tag, layer, active flag, transform, components, children.
// The scene owns its root objects; an object owns its children and its components.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    bool IsAlive() const { return alive_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    // --- active flag -------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the subtree's routines; activating runs the creation step of
    // components that have not had one yet.
    void SetActive(bool active);

    // --- hierarchy ---------------------------------------------------------------
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    // Re-parents keeping the world position; nullptr makes it a root of its scene.
    void SetParent(SceneObject* newParent);
    Ref<SceneObject> SelfRef() { return Ref<SceneObject>(shared_from_this()); }
    // Appends a child that belongs to no parent yet, keeping its local transform. Used
    // when building from content; steps of the child's components are not run here.
    void AdoptChild(std::shared_ptr<SceneObject> child);
    // The engine the object lives in; null until one adopts it.
    Engine* GetEngine() const { return engine_; }

    // --- components --------------------------------------------------------------
    // Adds a component; its creation step runs at once when the object is active.
    template <class T>
    Ref<T> AddComponent() {
        auto c = std::make_shared<T>();
        AttachComponent(c);
        return Ref<T>(std::move(c));
    }
    // `runAwake` false is for building from content, where the engine runs every creation
    // step of the new tree afterwards (Engine::AwakeTree).
    void AttachComponent(std::shared_ptr<Component> c, bool runAwake = true);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    // A tree built but never adopted (a scene dropped while it waited to be shown): its
    // components let go of their objects, so that the tree is freed. No step of theirs ran.
    void ReleaseUnadopted();

    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components_)
            if (T* t = As<T>(c.get()); t && t->IsAlive()) return Ref<T>(std::shared_ptr<T>(c, t));
        return {};
    }
    // `c` as a T, or null. A final T is told by its type alone: far cheaper than a cast's
    // search of the hierarchy, for lookups made every frame.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // This object first, then its descendants depth first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return static_cast<bool>(found);
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> all;
        VisitDepthFirst(includeInactive, [&](const SceneObject& o) {
            for (auto& c : o.components_)
                if (T* t = As<T>(c.get()); t && t->IsAlive()) all.emplace_back(std::shared_ptr<T>(c, t));
            return false;
        });
        return all;
    }
    // This object first, then its parent, up to the root.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto r = o->GetComponent<T>()) return r;
        return {};
    }

private:
    friend class Engine;
    friend class Scene;
    // Visits this object and its descendants (skipping inactive ones unless asked);
    // stops when `visit` returns true.
    bool VisitDepthFirst(bool includeInactive,
                         const std::function<bool(const SceneObject&)>& visit) const;
    void UpdateActiveInHierarchy(bool parentActive);

    Engine* engine_ = nullptr;
    Scene* scene_ = nullptr;  // null for objects kept across scenes and for unattached ones
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool alive_ = true;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    size_t rootIndex_ = 0;  // the place in its scene's roots while it is one
};

template <class T>
Ref<T> Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
