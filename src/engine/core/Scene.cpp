// SPDX-License-Identifier: MIT
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

// Keeps the root list with cheap removal: each root stores its own index, a removed one leaves a
// null slot, and Compact closes the gaps in order and renumbers the rest.
void Scene::AddRoot(std::shared_ptr<SceneObject> o) {
    o->rootIndex_ = roots_.size();
    roots_.push_back(std::move(o));
}

std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject* o) {
    const size_t i = o->rootIndex_;
    if (i >= roots_.size() || roots_[i].get() != o) return nullptr;
    std::shared_ptr<SceneObject> keep = std::move(roots_[i]);
    roots_[i] = nullptr;
    // With ten slots the sixth hole compacts, since 12 > 10.
    if (++holes_ * 2 > roots_.size()) Compact();
    return keep;
}

void Scene::Compact() const {
    if (holes_ == 0) return;
    std::erase(roots_, nullptr);
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
    holes_ = 0;
}

}  // namespace engine
