// SPDX-License-Identifier: MIT
#include "engine/ui/ClickBinding.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Turns a binding's names into a call: picks the object, looks the component class and operation
// up in the engine's registry, and runs it on one live component, returning quietly when a lookup
// fails.
void ClickBinding::Invoke(SceneObject& buttonObject) const {
    // A target that was set but is gone must not fall back to the button's object.
    if (target.IsSet() && !target) return;
    SceneObject& on = target.IsSet() ? *target : buttonObject;
    Engine* engine = on.GetEngine();
    if (!engine) return;
    const ComponentType* type = Registry::Of(*engine).Find(component);
    if (!type) return;
    const auto op = type->operations.find(operation);
    if (op == type->operations.end()) return;
    const auto components = on.Components();  // the operation may add or remove components
    for (const auto& c : components)
        if (c->IsAlive() && c->TypeName() == component) {
            op->second(*c);
            return;
        }
}

}  // namespace engine
