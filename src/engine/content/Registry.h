// SPDX-License-Identifier: MIT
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
#include "engine/core/ComponentClass.h"

namespace engine {

class Component;
class Engine;
class PrepareContext;

// Parses one JSON value of a setting into an applier. Throws ContentError (through
// PrepareContext::Fail) on a value of the wrong type.
using SettingParser = std::function<SettingApplier(const nlohmann::json&, PrepareContext&)>;

// What content must give a setting, for the code that uses it to rely on it. Rules
// combine with |: `engine::Required | engine::EveryElementSet`.
enum class SettingRule : unsigned { None = 0, Required = 1, EveryElementSet = 2 };
constexpr SettingRule operator|(SettingRule a, SettingRule b) {
    return static_cast<SettingRule>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasRule(SettingRule rules, SettingRule r) {
    return (static_cast<unsigned>(rules) & static_cast<unsigned>(r)) != 0;
}
// The setting must be written, and not as null, "" or [] (no reference, template or
// sprite left empty).
inline constexpr SettingRule Required = SettingRule::Required;
// An array setting: none of its elements may be null, "" or []. The array itself may be
// empty, unless the setting is Required too.
inline constexpr SettingRule EveryElementSet = SettingRule::EveryElementSet;

struct FieldInfo {
    std::string name;
    std::string expected;  // "a number", "a template name", ... for error messages
    SettingParser parse;
    SettingRule rules = SettingRule::None;
};

// A component of another class that a component needs next to it: on its own object or
// on its object's parent. Objects built from content are checked while they are read.
struct ComponentNeed {
    enum class Place { Object, Parent };
    Place place = Place::Object;
    std::type_index type = typeid(void);
    // Whether a component of a registered class meets the need: it is of the class, or
    // of one derived from it.
    bool (*metBy)(const ComponentType&) = nullptr;
};

// Everything the content loader knows about one component class: besides its name and
// its operations addressable by name (ComponentClass), how to make it, its per-object
// settings and the components it needs.
struct ComponentType : ComponentClass {
    std::function<std::shared_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<ComponentNeed> needs;
    // Throws a null pointer to the class. A handler for a pointer to one of its public
    // bases catches it: that is how the loader tells, with no instance at hand, whether
    // the class derives from another (IsA).
    void (*throwPointer)() = nullptr;

    template <class B>
    bool IsA() const {
        if (type == typeid(B)) return true;
        try {
            throwPointer();
        } catch (const B*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    const FieldInfo* FindField(std::string_view n) const;
};

template <class T>
class ComponentTypeBuilder;

// One table for every component class. Registration is explicit, one Register(Registry&)
// per subsystem folder, so that nothing depends on static initialisers.
class Registry {
public:
    // The registry of an engine's content (EngineContent).
    static Registry& Of(Engine& engine);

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
    // FieldCodec<F>. `rules` say what content must give it (Required, EveryElementSet),
    // checked when a scene or template is read, so that the component's code can rely on it.
    // `B` is T or one of its bases, so inherited settings register without spelling out
    // their type. A name registered twice, or EveryElementSet on a setting that is no
    // array, is a programming fault.
    template <class F, class B>
        requires std::is_base_of_v<B, T>
    ComponentTypeBuilder& Field(std::string name, F B::*member, SettingRule rules = SettingRule::None) {
        for (const FieldInfo& existing : type_.fields)
            if (existing.name == name)
                throw std::logic_error(type_.name + ": setting '" + name + "' registered twice");
        if (HasRule(rules, EveryElementSet) && !IsArray<F>::value)
            throw std::logic_error(type_.name + ": setting '" + name + "' is no array: EveryElementSet does not apply");
        FieldInfo f;
        f.name = std::move(name);
        f.expected = FieldCodec<F>::Expected();
        f.rules = rules;
        f.parse = [member](const nlohmann::json& v, PrepareContext& ctx) -> SettingApplier {
            auto setValue = FieldCodec<F>::Parse(v, ctx);
            return [member, setValue](Component& c, BuildContext& b) {
                setValue(static_cast<T&>(c).*member, b);
            };
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A component of class C (or of a class derived from C) must be on the same object:
    // a scene or template whose object lacks it is refused when it is read. Components
    // added by code (AddComponent) are not checked.
    template <class C>
        requires std::is_base_of_v<Component, C>
    ComponentTypeBuilder& RequiresComponent() {
        type_.needs.push_back({ComponentNeed::Place::Object, typeid(C), &MetBy<C>});
        return *this;
    }
    // The same, on the object's parent (a trigger child of a moving block needs the
    // block's body). For a template's root it is checked where the template is placed in
    // a file; Instantiate with a parent does not check it.
    template <class C>
        requires std::is_base_of_v<Component, C>
    ComponentTypeBuilder& RequiresComponentOnParent() {
        type_.needs.push_back({ComponentNeed::Place::Parent, typeid(C), &MetBy<C>});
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
    template <class F>
    struct IsArray : std::false_type {};
    template <class X>
    struct IsArray<std::vector<X>> : std::true_type {};
    template <class C>
    static bool MetBy(const ComponentType& t) {
        return t.IsA<C>();
    }

    ComponentType& type_;
};

template <class T>
ComponentTypeBuilder<T> Registry::Add(std::string name) {
    ComponentType& t = AddType(std::move(name), typeid(T),
                               [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); });
    t.throwPointer = [] { throw static_cast<const T*>(nullptr); };
    return ComponentTypeBuilder<T>(t);
}

}  // namespace engine
