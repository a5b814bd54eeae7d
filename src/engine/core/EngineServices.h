// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>

#include "engine/core/SceneContent.h"

namespace engine {

class Layers;
class Prefs;
class Analytics;
class Ads;
class DeviceLanguage;

// What an engine is made with: its content and its platform services. The engine owns
// them from then on; DefaultServices (setup/) gives the usual ones.
struct EngineServices {
    // Made with the engine's table of layers, which content files name.
    std::function<std::unique_ptr<SceneContent>(const Layers&)> content;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<DeviceLanguage> language;

    // Out of line, where the services' classes are complete.
    EngineServices();
    ~EngineServices();
    EngineServices(EngineServices&&) noexcept;
    EngineServices& operator=(EngineServices&&) noexcept;
};

}  // namespace engine
