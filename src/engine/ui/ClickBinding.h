// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// A click wired up in content rather than in code: "call operation `operation` of the
// `component` on `target`" (the button's own object when no target is given). The
// operation is one the component's class registered by name, as delayed calls use.
//
//   "onClick": [{"target": "#door", "component": "MenuDoor", "operation": "OnClick"}]
struct ClickBinding {
    Ref<SceneObject> target;  // unset: the button's own object
    std::string component;
    std::string operation;

    // Runs the operation on the first live component of that class on the target; does
    // nothing when the target is gone or has none.
    void Invoke(SceneObject& buttonObject) const;
};

}  // namespace engine
