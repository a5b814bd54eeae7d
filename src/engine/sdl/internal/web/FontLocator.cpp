// SPDX-License-Identifier: MIT
#include "engine/sdl/internal/FontLocator.h"

#include <filesystem>

namespace engine {

// A page has no fontconfig and no fonts of its own: the build packs the one face the game
// draws with into the data file, under /fonts (CMakeLists.txt, the site's link).
std::string FontLocator::Find(const std::string& family) {
    if (family != "DejaVu Sans") return {};
    const std::filesystem::path file = "/fonts/DejaVuSans.ttf";
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

}  // namespace engine
