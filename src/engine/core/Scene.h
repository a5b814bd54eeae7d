// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its name and its root objects, in file order. Each root knows its place,
// so removing one costs the same in a scene of ten roots or of millions: the slot is
// emptied, and the list is closed up when it is half empty or when someone reads it.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const {
        Compact();
        return roots_;
    }

private:
    friend class Engine;
    friend class SceneObject;
    void AddRoot(std::shared_ptr<SceneObject> o);
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject* o);
    void Compact() const;
    std::string name_;
    mutable std::vector<std::shared_ptr<SceneObject>> roots_;  // null where a root was removed
    mutable size_t holes_ = 0;
};

}  // namespace engine
