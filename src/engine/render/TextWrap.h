// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks text into lines: at every '\n', and, when `maxWidth` is above 0, at spaces so
// that each line's width (as `measure` gives it, in pixels) fits. A single word wider than
// `maxWidth` gets a line of its own and overflows. Spaces at a break are dropped, so that
// a centred or right-aligned line lines up by its visible text.
std::vector<std::string> WrapText(std::string_view text, int maxWidth,
                                  const std::function<int(const std::string&)>& measure);

}  // namespace engine
