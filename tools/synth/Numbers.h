// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string_view>

namespace synth {

// A whole word as a decimal number ("0.25", "-6", "440"); nothing when any of it is not.
std::optional<double> ParseNumber(std::string_view word);

}  // namespace synth
