// SPDX-License-Identifier: MIT
#include "engine/ui/UIFieldCodecs.h"

#include "engine/content/Registry.h"

namespace engine {

namespace {

// Reads click bindings from JSON in two stages. Parse checks the shape, the class and the
// operation while the content is being read, so a misspelt name is reported there instead of
// giving a click that does nothing; the setter it returns fills in the field later, when objects
// exist to resolve the target. The two helpers fetch required strings and list valid operations
// for the error message.
std::string StringMember(const nlohmann::json& v, const char* key, PrepareContext& ctx) {
    auto it = v.find(key);
    if (it == v.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        ctx.Fail(std::string("a click binding needs \"") + key + "\", a non-empty string");
    return it->get<std::string>();
}

std::string OperationList(const ComponentType& t) {
    if (t.operations.empty()) return "none";
    std::string s;
    for (const auto& [name, op] : t.operations) s += (s.empty() ? "" : ", ") + name;
    return s;
}

}  // namespace

std::string FieldCodec<ClickBinding>::Expected() {
    return "{\"target\": \"#id\" (optional), \"component\": \"Class\", \"operation\": \"Name\"}";
}

FieldSetter<ClickBinding> FieldCodec<ClickBinding>::Parse(const nlohmann::json& v, PrepareContext& ctx) {
    if (!v.is_object()) ctx.FailExpected(Expected(), v);
    for (const auto& [key, value] : v.items())
        if (key != "target" && key != "component" && key != "operation")
            ctx.Fail("a click binding has no \"" + key + "\" (it takes target, component, operation)");
    ClickBinding binding;
    binding.component = StringMember(v, "component", ctx);
    binding.operation = StringMember(v, "operation", ctx);
    const ComponentType* type = ctx.GetRegistry().Find(binding.component);
    // Fail must not return here, as the next check dereferences type.
    if (!type) ctx.Fail("unknown component class '" + binding.component + "' in a click binding");
    if (!type->operations.count(binding.operation))
        ctx.Fail("'" + binding.component + "' has no operation '" + binding.operation +
                 "' (its operations: " + OperationList(*type) + ")");

    std::shared_ptr<const IdTarget> target;
    // A missing or null target leaves the pointer empty, and the binding then acts on the button's
    // own object.
    if (auto it = v.find("target"); it != v.end() && !it->is_null()) {
        if (!it->is_string()) ctx.FailExpected("\"#id\" of an object with the component, or null", *it);
        target = ctx.UseId(it->get<std::string>(), type->type);
    }
    // Captured by value because the setter outlives this call's locals.
    return [binding, target](ClickBinding& field, BuildContext& b) {
        field = binding;
        if (target) field.target = Ref<SceneObject>(b.ResolveObject(*target));
    };
}

}  // namespace engine
