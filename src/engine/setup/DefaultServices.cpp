// SPDX-License-Identifier: MIT
#include "engine/setup/DefaultServices.h"

#include "engine/content/EngineContent.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/LocalAds.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/services/MemoryPrefs.h"

namespace engine {

// Builds a service set that keeps preferences and analytics in memory; content alone is a factory,
// run later once its caller has the layers.
EngineServices DefaultServices(const std::filesystem::path& contentRoot) {
    EngineServices s;
    // Captures the root by value, because the factory outlives this call and its reference
    // parameter.
    s.content = [contentRoot](const Layers& layers) { return std::make_unique<EngineContent>(layers, contentRoot); };
    s.prefs = std::make_unique<MemoryPrefs>();
    s.analytics = std::make_unique<MemoryAnalytics>();
    s.ads = std::make_unique<LocalAds>();
    s.language = std::make_unique<DeviceLanguage>();
    return s;
}

}  // namespace engine
