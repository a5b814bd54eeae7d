// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <string>

namespace app {

// Where the game's content is, when no --data-dir names it: content/ next to the binary
// (the build folder links the checkout's content/ there), else share/splatform beside the
// binary's bin/ folder (an installed game, whatever its prefix). A folder counts when it
// holds scenes/. Throws UsageError naming the folders it looked in.
std::filesystem::path FindDataDir(const std::filesystem::path& exeDir);

// The folder of the running binary, from /proc/self/exe; empty when that cannot be read.
std::filesystem::path ExecutableDir();

}  // namespace app
