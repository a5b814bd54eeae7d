// SPDX-License-Identifier: MIT
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Prepared.h"

namespace engine {

struct ComponentType;
class PrepareContext;

// Turns the JSON of one scene or template file into prepared objects: plain objects,
// template instances and grids, their components and settings. Every fault goes through
// the context, which knows where in the file it is.
class ObjectReader {
public:
    // Objects nested deeper than this (templates included) are refused: a tree that deep
    // is a broken file, and building it would recurse without bound.
    static constexpr int kMaxDepth = 64;

    explicit ObjectReader(PrepareContext& ctx) : ctx_(ctx) {}

    // {"objects": [...]}
    std::vector<PreparedObject> ReadScene(const nlohmann::json& doc);
    // One object, the template's root (a reference scope).
    PreparedObject ReadTemplate(const nlohmann::json& doc, const std::string& templateName);

    // What the components need (their required settings, the components they need next to
    // them), checked on the objects as read, template instances expanded and overrides
    // applied; fails at the first need that is not met. A template's root has no parent
    // yet: its needs on a parent are checked where the template is placed.
    void CheckRequirements(const std::vector<PreparedObject>& sceneRoots);
    void CheckRequirements(const PreparedObject& templateRoot);

private:
    // Appends the entries of an "objects" or "children" array to `out`.
    void ReadList(const nlohmann::json& list, const std::string& key, std::vector<PreparedObject>& out, int depth,
                  bool sceneRoots);
    PreparedObject ReadEntry(const nlohmann::json& v, const std::string& framePrefix, long index, int depth,
                             const std::optional<std::string>& fileRootName);
    PreparedObject ReadPlain(const nlohmann::json& v, std::string name, int depth);
    PreparedObject ReadInstance(const nlohmann::json& v, const std::optional<std::string>& name, int depth,
                                bool fileRoot);
    TemplateRef ReadTemplateName(const nlohmann::json& v, int depth);
    void ReadPlacement(const nlohmann::json& v, PreparedObject& o);
    void ReadComponents(const nlohmann::json& list, std::vector<PreparedComponent>& out);
    PreparedComponent ReadComponent(const nlohmann::json& v);
    void ReadSetting(const ComponentType& type, const std::string& key, const nlohmann::json& value,
                     std::vector<PreparedSetting>& settings);
    void ReadOverride(const nlohmann::json& v, PreparedObject& root);
    void ReadGrid(const nlohmann::json& g, PreparedObject& o, int depth);
    PreparedObject ReadLegendEntry(const nlohmann::json& v, const std::string& key, int depth);
    void CheckKeys(const nlohmann::json& v, std::initializer_list<std::string_view> known);
    Vec3 ReadVector(const nlohmann::json& v, const char* key, Vec3 current);
    static int Height(const PreparedObject& o);
    void CheckObject(const PreparedObject& o, const std::string& framePrefix, const PreparedObject* parent,
                     bool knowsParent);
    void CheckComponent(const PreparedComponent& c, const PreparedObject& o, const PreparedObject* parent,
                        bool knowsParent);

    PrepareContext& ctx_;
};

}  // namespace engine
