// SPDX-License-Identifier: MIT
#include "engine/content/EngineContent.h"

#include <stdexcept>

#include "engine/content/SceneBuilder.h"
#include "engine/core/Engine.h"

namespace engine {

// The loader takes a reference to registry_, so registry_ has to stay declared before loader_:
// members are built in declaration order and destroyed in reverse. The layers are also held by
// reference in the loader and must outlive this object.
EngineContent::EngineContent(const Layers& layers, const std::filesystem::path& root)
    : loader_(registry_, layers, root), resources_(root) {}

EngineContent& EngineContent::Of(Engine& engine) {
    // The pointer form of dynamic_cast gives null for content of another kind, which leads to the
    // throw below instead of a bad reference.
    if (auto* content = dynamic_cast<EngineContent*>(&engine.Content())) return *content;
    throw std::logic_error("this engine reads no content folder");
}

std::shared_ptr<const PreparedScene> EngineContent::Prepare(const std::string& name) {
    return loader_.PrepareScene(name);
}

const std::string& EngineContent::NameOf(const PreparedScene& scene) const { return scene.name; }

SceneContent::Roots EngineContent::Build(const PreparedScene& scene) const { return SceneBuilder::Build(scene.roots); }

std::shared_ptr<SceneObject> EngineContent::Build(const Template& tmpl) const { return SceneBuilder::Build(tmpl.root); }

const ComponentClass* EngineContent::ClassOf(std::type_index type) const { return registry_.Find(type); }

// This and the two lookups below go through EngineContent::Of, so they throw the same logic_error
// when the engine has other content.
ContentLoader& ContentLoader::Of(Engine& engine) { return EngineContent::Of(engine).Loader(); }

Registry& Registry::Of(Engine& engine) { return EngineContent::Of(engine).GetRegistry(); }

Resources& Resources::Of(Engine& engine) { return EngineContent::Of(engine).GetResources(); }

}  // namespace engine
