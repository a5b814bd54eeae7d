// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace engine {

// Finds font files the way the desktop does, through fontconfig.
class FontLocator {
public:
    // The file of the best match for `family` ("DejaVu Sans"); empty when fontconfig
    // finds nothing or the match is another family (a fallback would lack our glyphs).
    static std::string Find(const std::string& family);
};

}  // namespace engine
