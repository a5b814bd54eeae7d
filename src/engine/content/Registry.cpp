// SPDX-License-Identifier: MIT
#include "engine/content/Registry.h"

#include <stdexcept>

namespace engine {

// A linear search in which the first field of that name wins. The result points into fields, so it
// must not be kept across a change to that container; null means no such field.
const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ComponentType* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Gives the same ComponentType object as the lookup by name, since byType_ holds plain pointers to
// what byName_ owns.
const ComponentType* Registry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> names;
    names.reserve(byName_.size());
    for (const auto& [name, type] : byName_) names.push_back(name);
    return names;
}

ComponentType& Registry::AddType(std::string name, std::type_index t,
                                 std::function<std::shared_ptr<Component>()> create) {
    // Both are programming faults of a Register() function, not content faults.
    if (byName_.count(name)) throw std::logic_error("component class '" + name + "' is registered twice");
    // A C++ type may have only one name, or the lookup by type would be ambiguous. Both checks
    // come before any insertion, so a refused registration leaves the two maps unchanged.
    if (auto it = byType_.find(t); it != byType_.end())
        throw std::logic_error("component class '" + name + "' is already registered as '" + it->second->name + "'");
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = t;
    type->create = std::move(create);
    // Taken before ownership moves into byName_. The ComponentType stays at the same heap address,
    // so this reference and the pointer in byType_ remain valid afterwards.
    ComponentType& ref = *type;
    byType_.emplace(t, &ref);
    byName_.emplace(ref.name, std::move(type));
    return ref;
}

}  // namespace engine
