// SPDX-License-Identifier: MIT
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the text of a preferences file holds: the top object's 32-bit integers by key.
// The text is split into members by its brackets and quotes alone, and each value is then
// read on its own, so a value that JSON cannot hold (NaN, 1e400, nesting far too deep)
// costs its own key only, like a string or a fraction would. A text that cannot be split
// into members (cut short, not an object, a bracket closed by the wrong one) is unusable
// as a whole: what it held is not known.
struct PrefsText {
    std::map<std::string, int, std::less<>> values;
    std::vector<std::pair<std::string, std::string>> dropped;  // key, why; the last of a repeated key counts
    std::string problem;                                       // why the whole text is unusable

    static PrefsText Read(std::string_view text);
};

}  // namespace engine
