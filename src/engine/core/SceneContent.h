// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentClass.h"

namespace engine {

class SceneObject;
struct PreparedScene;
struct Template;

// What the engine needs of the content it runs. The content loader builds objects and
// components, so it sits above the engine's core, which knows it only through this:
// scenes read by name, built into objects, and the classes components belong to. Each
// engine is given one when it is made (EngineServices); the loader's is EngineContent.
class SceneContent {
public:
    using Roots = std::vector<std::shared_ptr<SceneObject>>;
    virtual ~SceneContent() = default;

    // Reads and checks the named scene. Thread-safe: a worker reads the next scene while
    // the main thread runs. Throws ContentError.
    virtual std::shared_ptr<const PreparedScene> Prepare(const std::string& name) = 0;
    virtual const std::string& NameOf(const PreparedScene& scene) const = 0;
    // The roots of a scene, in file order, or a template's root: made, not adopted, no
    // step run. Main thread. Throws ContentError.
    virtual Roots Build(const PreparedScene& scene) const = 0;
    virtual std::shared_ptr<SceneObject> Build(const Template& tmpl) const = 0;
    // The registered class of a component's C++ type; null for one never registered.
    virtual const ComponentClass* ClassOf(std::type_index type) const = 0;
};

}  // namespace engine
