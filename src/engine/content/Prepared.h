// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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
    // What the component's requirements are checked against, once the file is read (an
    // instance's override may still replace the value): how the value written leaves the
    // setting unset ("null", "\"\"" or "an empty array"; empty when it is set), and the
    // first element of an array that is unset, if any.
    std::string unset;
    std::optional<std::size_t> unsetElement;
    std::string unsetElementValue;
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
    // The first requirement of its components that the template does not meet on its own
    // (a required setting it leaves to its instances), as the message that says so; empty
    // when it is complete. An instance placed in a file is checked there, with what the
    // file gives it; a template that code builds (Instantiate) must be complete.
    std::string unmet;
};
using TemplateRef = std::shared_ptr<const Template>;

struct PreparedScene {
    std::string name;
    std::string file;
    std::vector<PreparedObject> roots;
};

}  // namespace engine
