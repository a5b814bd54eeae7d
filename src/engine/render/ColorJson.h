// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

// A colour in a data file: [r, g, b] or [r, g, b, a] with channels 0..1, or "#RRGGBB" /
// "#RRGGBBAA" as the palette writes them. nullopt for anything else.
std::optional<Color> ColorFromJson(const nlohmann::json& v);

// "#RRGGBB" or "#RRGGBBAA"; nullopt when malformed.
std::optional<Color> ColorFromHex(const std::string& s);

}  // namespace engine
