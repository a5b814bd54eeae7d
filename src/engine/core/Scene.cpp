#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void Scene::AddRoot(std::shared_ptr<SceneObject> o) { roots_.push_back(std::move(o)); }

std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& r) { return r.get() == o; });
    if (it == roots_.end()) return nullptr;
    auto keep = *it;
    roots_.erase(it);
    return keep;
}

}  // namespace engine
