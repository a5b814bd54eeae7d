// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>

#include "engine/core/EngineServices.h"

namespace engine {

// The services of a run or a test: content read from `contentRoot` (scenes/, templates/,
// sprites, texts), preferences and analytics in memory, the local ads, the device's
// language. A run replaces the preferences and analytics with files (Engine::SetPrefs).
EngineServices DefaultServices(const std::filesystem::path& contentRoot);

}  // namespace engine
