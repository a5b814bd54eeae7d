#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its name and its root objects, in file order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return roots_; }

private:
    friend class Engine;
    friend class SceneObject;
    void AddRoot(std::shared_ptr<SceneObject> o);
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject* o);
    std::string name_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
};

}  // namespace engine
