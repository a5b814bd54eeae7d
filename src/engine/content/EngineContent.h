// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/core/SceneContent.h"

namespace engine {

class Engine;
class Layers;

// An engine's content read from a folder (scenes/, templates/, sprites, texts): the
// registry of component classes, the loader that reads files against it, and the other
// resources by path. ContentLoader::Of, Registry::Of and Resources::Of find them.
class EngineContent final : public SceneContent {
public:
    EngineContent(const Layers& layers, const std::filesystem::path& root);

    // The engine's own; throws when it was made with content of another kind.
    static EngineContent& Of(Engine& engine);

    Registry& GetRegistry() { return registry_; }
    ContentLoader& Loader() { return loader_; }
    Resources& GetResources() { return resources_; }

    std::shared_ptr<const PreparedScene> Prepare(const std::string& name) override;
    const std::string& NameOf(const PreparedScene& scene) const override;
    Roots Build(const PreparedScene& scene) const override;
    std::shared_ptr<SceneObject> Build(const Template& tmpl) const override;
    const ComponentClass* ClassOf(std::type_index type) const override;

private:
    Registry registry_;
    ContentLoader loader_;
    Resources resources_;
};

}  // namespace engine
