#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class SceneObject;
struct ComponentType;
class BuildContext;

// Applies one parsed per-object setting to a freshly built component. Runs on the main
// thread, after every object of the file (or template instance) exists, so references
// can be resolved.
using SettingApplier = std::function<void(Component&, BuildContext&)>;

struct PreparedSetting {
    std::string name;
    SettingApplier apply;
};

struct PreparedComponent {
    const ComponentType* type = nullptr;
    std::string path;  // "file: objects/Door/components[1] (Door)", for build-time errors
    std::vector<PreparedSetting> settings;
};

// An object read and checked from a content file, ready to be built. Preparing does all
// the file reading and checking, so that it can run on a worker thread; building only
// creates objects and applies settings.
struct PreparedObject {
    std::string id;        // "#id" target within its file; empty when none
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    // True for the root of an expanded template instance: "#id" references inside it
    // resolve among its own objects.
    bool referenceScope = false;
    std::vector<PreparedComponent> components;
    std::vector<PreparedObject> children;
};

// A template (prefab): one object tree from content/templates/NAME.json.
struct Template {
    std::string name;
    PreparedObject root;
};
using TemplateRef = std::shared_ptr<const Template>;

struct PreparedScene {
    std::string name;
    std::string file;
    std::vector<PreparedObject> roots;
};

}  // namespace engine
