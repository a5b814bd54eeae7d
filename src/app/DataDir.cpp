// SPDX-License-Identifier: MIT
#include "app/DataDir.h"

#include <system_error>

#include "app/Options.h"

namespace app {

// Picks the content folder from the binary's own location, trying two places in order and taking
// the first that holds scenes/. ExecutableDir supplies that location, and the empty path it gives
// on failure becomes a UsageError here.
std::filesystem::path FindDataDir(const std::filesystem::path& exeDir) {
    if (exeDir.empty())
        throw UsageError("cannot tell where the game is installed; give the content folder with --data-dir");
    const std::filesystem::path candidates[] = {exeDir / "content", exeDir.parent_path() / "share" / "splatform"};
    for (const auto& dir : candidates) {
        // With an error code, a candidate that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(dir / "scenes", ec)) return dir.lexically_normal();
    }
    throw UsageError("no game content in '" + candidates[0].string() + "' or '" +
                     candidates[1].lexically_normal().string() + "'; give the content folder with --data-dir");
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace app
