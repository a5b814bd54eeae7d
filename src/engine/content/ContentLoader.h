// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/Prepared.h"
#include "engine/content/ResourceCache.h"

namespace engine {

class Engine;
class Registry;
class Layers;
class PrepareContext;

// Reads scene and template files into prepared objects, checking everything a build
// would need: component classes, settings and their types, "#id" references, templates
// and layers, and what each component declares it needs (required settings, components
// next to it). The first fault stops the load with one ContentError naming the file, the
// object path, the component and setting, and what was expected.
//
// Thread-safe: a worker thread may prepare a scene while the main thread runs (the
// registry and layers must not change meanwhile). Format: docs/content-format.md.
class ContentLoader {
public:
    ContentLoader(const Registry& registry, const Layers& layers, std::filesystem::path contentRoot);
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;
    // The loader of an engine's content (EngineContent).
    static ContentLoader& Of(Engine& engine);

    // Reads <root>/scenes/NAME.json.
    std::shared_ptr<const PreparedScene> PrepareScene(const std::string& name);
    // The same from text; `fileLabel` names it in messages, its stem names the scene.
    std::shared_ptr<const PreparedScene> PrepareSceneText(std::string_view json, const std::string& fileLabel);
    // <root>/templates/NAME.json, read once and then cached, for code to build
    // (Engine::Instantiate): it must meet its components' requirements on its own.
    TemplateRef LoadTemplate(const std::string& name);
    // A template from text (not cached), likewise complete.
    TemplateRef PrepareTemplateText(std::string_view json, const std::string& name, const std::string& fileLabel);

    // The resources of one kind (sprites, sound clips) that this loader has read, by path
    // under its root; the subsystem that reads them specialises ResourceReader<T>. Made on
    // first use and kept as long as the loader.
    template <class T>
    ResourceCache<T>& Cache();

    const std::filesystem::path& Root() const { return root_; }
    const Registry& GetRegistry() const { return registry_; }
    const Layers& GetLayers() const { return layers_; }

    // A template named inside a file being read: errors (a bad name, a cycle, a missing
    // or broken file) say where it was named. It may leave requirements for the file to meet
    // (Template::unmet).
    TemplateRef LoadTemplateFor(const std::string& name, const PrepareContext& user);

private:
    std::shared_ptr<const PreparedScene> PrepareSceneFrom(std::string_view json, std::string name,
                                                          const std::string& fileLabel);
    TemplateRef PrepareTemplateFrom(std::string_view json, const std::string& name, const std::string& fileLabel,
                                    std::vector<std::string> chain);
    TemplateRef Cached(const std::string& name);
    TemplateRef Remember(const std::string& name, TemplateRef t);
    std::string Label(const char* folder, const std::string& name) const;
    std::filesystem::path FilePath(const char* folder, const std::string& name) const;

    const Registry& registry_;
    const Layers& layers_;
    std::filesystem::path root_;
    // Only finished templates are shared. Two threads that need the same new template
    // both read it (the first to finish is kept); waiting for each other instead could
    // deadlock on a cycle that neither has seen whole yet.
    std::mutex cacheMutex_;
    std::map<std::string, TemplateRef, std::less<>> cache_;
    // One ResourceCache<T> for each kind T, by typeid(T).
    std::mutex resourcesMutex_;
    std::map<std::type_index, std::shared_ptr<void>> resources_;
};

template <class T>
ResourceCache<T>& ContentLoader::Cache() {
    std::lock_guard lock(resourcesMutex_);
    std::shared_ptr<void>& slot = resources_[typeid(T)];
    if (!slot) slot = std::make_shared<ResourceCache<T>>(root_);
    return *static_cast<ResourceCache<T>*>(slot.get());
}

}  // namespace engine
