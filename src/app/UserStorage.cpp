// SPDX-License-Identifier: MIT
#include "app/UserStorage.h"

namespace app {

// The desktop's files are on disk as soon as they are written.
void OpenUserStorage(const std::filesystem::path&, std::function<void()> start) { start(); }

std::string UserStorageRefused() { return {}; }

void KeepUserStorage() {}

}  // namespace app
