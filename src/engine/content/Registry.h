#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Prepared.h"

namespace engine {

class Component;
class PrepareContext;

// Parses one JSON value of a setting into an applier. Throws ContentError (through
// PrepareContext::Fail) on a value of the wrong type.
using SettingParser = std::function<SettingApplier(const nlohmann::json&, PrepareContext&)>;

struct FieldInfo {
    std::string name;
    std::string expected;  // "a number", "a template name", ... for error messages
    SettingParser parse;
};

// Everything the content loader and the delayed-call scheduler know about one component
// class: how to make it, its per-object settings and its operations addressable by name.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;

    const FieldInfo* FindField(std::string_view n) const;
};

template <class T>
class ComponentTypeBuilder;

// One table for every component class. Registration is explicit, one Register(Registry&)
// per subsystem folder, so that nothing depends on static initialisers.
class Registry {
public:
    template <class T>
    ComponentTypeBuilder<T> Add(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index t) const;
    std::vector<std::string> Names() const;

private:
    ComponentType& AddType(std::string name, std::type_index t,
                           std::function<std::shared_ptr<Component>()> create);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
    template <class T>
    friend class ComponentTypeBuilder;
};

}  // namespace engine

#include "engine/content/FieldCodec.h"

namespace engine {

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& t) : type_(t) {}

    // A per-object setting named `name`, stored in `member`; its JSON form is given by
    // FieldCodec<F>.
    // `B` is T or one of its bases, so inherited settings register without spelling out
    // their type. A name registered twice is a programming fault.
    template <class F, class B>
        requires std::is_base_of_v<B, T>
    ComponentTypeBuilder& Field(std::string name, F B::*member) {
        for (const FieldInfo& existing : type_.fields)
            if (existing.name == name)
                throw std::logic_error(type_.name + ": setting '" + name + "' registered twice");
        FieldInfo f;
        f.name = std::move(name);
        f.expected = FieldCodec<F>::Expected();
        f.parse = [member](const nlohmann::json& v, PrepareContext& ctx) -> SettingApplier {
            auto setValue = FieldCodec<F>::Parse(v, ctx);
            return [member, setValue](Component& c, BuildContext& b) {
                setValue(static_cast<T&>(c).*member, b);
            };
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // An operation that delayed calls (Invoke) may address by name.
    template <class B>
        requires std::is_base_of_v<B, T>
    ComponentTypeBuilder& Operation(std::string name, void (B::*op)()) {
        type_.operations[std::move(name)] = [op](Component& c) { (static_cast<T&>(c).*op)(); };
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> Registry::Add(std::string name) {
    ComponentType& t = AddType(std::move(name), typeid(T),
                               [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); });
    return ComponentTypeBuilder<T>(t);
}

}  // namespace engine
