// SPDX-License-Identifier: MIT
#pragma once
// How the UI's own setting types are written in content files.
#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

// {"target": "#id", "component": "MenuDoor", "operation": "OnClick"}; "target" may be
// left out (or null) for the button's own object. The component class and its operation
// are checked against the registry while the file is read.
template <>
struct FieldCodec<ClickBinding> {
    static std::string Expected();
    static FieldSetter<ClickBinding> Parse(const nlohmann::json& v, PrepareContext& ctx);
};

}  // namespace engine
