// SPDX-License-Identifier: MIT
#pragma once
// The first component of a kind in the engine's scenes, for tests that look at what a
// scene made of its content.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

// The first T (inactive objects too) that `which` accepts, or an empty Ref.
template <class T>
engine::Ref<T> FindComponent(engine::Engine& e, const std::function<bool(T&)>& which = nullptr) {
    for (auto& root : e.AllRootObjects())
        for (auto& t : root->GetComponentsInChildren<T>(true))
            if (!which || which(*t)) return t;
    return {};
}

}  // namespace testsupport
