// SPDX-License-Identifier: MIT
#include "Numbers.h"

#include <charconv>
#include <cmath>

namespace synth {

// Drops one leading '+', which from_chars does not accept, then requires the parse to use up the
// whole word and give a finite value.
std::optional<double> ParseNumber(std::string_view word) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace synth
