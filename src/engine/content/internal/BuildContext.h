// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/internal/IdTarget.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// What setting appliers see while SceneBuilder fills in freshly built objects: the
// objects of the build, to resolve "#id"s within the right reference scope, and the
// components made for each object (not attached yet: see SceneBuilder).
class BuildContext {
public:
    BuildContext() = default;
    BuildContext(const BuildContext&) = delete;
    BuildContext& operator=(const BuildContext&) = delete;

    // --- used by setting appliers ---------------------------------------------------
    // The object a "#id" names, seen from the object whose settings are being applied.
    std::shared_ptr<SceneObject> ResolveObject(const IdTarget& target) const;
    // The first component of `o` (built here) that is a T; null when it has none.
    template <class T>
    std::shared_ptr<T> FindComponent(const SceneObject& o) const {
        if (auto it = components_.find(&o); it != components_.end())
            for (auto& c : it->second)
                if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        return nullptr;
    }
    // Throws ContentError "<where>: <what>".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

    // --- used by SceneBuilder -------------------------------------------------------
    void MarkReferenceScope(const SceneObject& o) { scopes_.insert(&o); }
    void AddComponent(const SceneObject& o, std::shared_ptr<Component> c) { components_[&o].push_back(std::move(c)); }
    const std::vector<std::shared_ptr<Component>>& ComponentsOf(const SceneObject& o) const;
    void SetCurrentObject(SceneObject* o) { current_ = o; }
    // The built root objects (for a scene: in file order), where a scene's "#id"s start.
    void SetRoots(std::vector<std::shared_ptr<SceneObject>> roots) { roots_ = std::move(roots); }

private:
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::unordered_set<const SceneObject*> scopes_;
    std::unordered_map<const SceneObject*, std::vector<std::shared_ptr<Component>>> components_;
    SceneObject* current_ = nullptr;
};

}  // namespace engine
