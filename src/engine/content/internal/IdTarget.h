// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Where one "#id" of a content file points. Filled in once the whole file has been read
// (the target may come later in the file) and read only at build time.
//
// Ids are lexical: an id names an object of the file that says "#id". A template's file
// becomes one reference scope per instance, so the target is found by climbing from the
// object that uses the id up `scopesUp` reference scopes to that file's root, then
// following `path` (child indices; for a scene file the first index picks the root object).
struct IdTarget {
    std::string id;
    std::string usedAt;  // "file: objects/A (Comp).setting", for errors found while building
    int scopesUp = 0;
    std::vector<std::size_t> path;
};

}  // namespace engine
