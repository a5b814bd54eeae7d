// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <map>
#include <string>
#include <typeindex>

namespace engine {

class Component;

// What the frame knows of a component's class: the name content gives it and the
// operations a delayed call may address by name (Component::Invoke). The content
// registry's ComponentType adds how to make one and what its settings are.
struct ComponentClass {
    std::string name;
    std::type_index type = typeid(void);
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations;
};

}  // namespace engine
