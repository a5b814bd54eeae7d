// SPDX-License-Identifier: MIT
#include "engine/content/internal/BuildContext.h"

#include "engine/core/ContentError.h"

namespace engine {

std::shared_ptr<SceneObject> BuildContext::ResolveObject(const IdTarget& target) const {
    // Climb to the root of the file that wrote the "#id": `scopesUp` reference scopes
    // above the nearest one at or above the current object; past the last, the build's roots.
    const SceneObject* scopeRoot = nullptr;
    int climbed = -1;
    for (const SceneObject* o = current_; o; o = o->Parent()) {
        if (scopes_.count(o) && ++climbed == target.scopesUp) {
            scopeRoot = o;
            break;
        }
    }
    std::shared_ptr<SceneObject> found;
    std::size_t step = 0;
    if (scopeRoot) {
        found = std::const_pointer_cast<SceneObject>(scopeRoot->shared_from_this());
    } else if (climbed + 1 == target.scopesUp && !target.path.empty() && target.path[0] < roots_.size()) {
        found = roots_[target.path[0]];
        step = 1;
    }
    for (; found && step < target.path.size(); ++step) {
        const auto& children = found->Children();
        found = target.path[step] < children.size() ? children[target.path[step]] : nullptr;
    }
    if (!found) Fail(target.usedAt, "'#" + target.id + "' does not lead to a built object");
    return found;
}

void BuildContext::Fail(const std::string& where, const std::string& what) const {
    throw ContentError(where + ": " + what);
}

const std::vector<std::shared_ptr<Component>>& BuildContext::ComponentsOf(const SceneObject& o) const {
    static const std::vector<std::shared_ptr<Component>> none;
    auto it = components_.find(&o);
    return it == components_.end() ? none : it->second;
}

}  // namespace engine
