// SPDX-License-Identifier: MIT
#include "game/Register.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "game/audio/RegisterGameAudio.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/RegisterFlow.h"
#include "game/hazards/RegisterHazards.h"
#include "game/localization/RegisterLocalization.h"
#include "game/popups/RegisterPopups.h"
#include "game/tiles/RegisterTiles.h"

namespace game {

void Register(engine::Engine& engine) {
    engine::Layers& layers = engine.GetLayers();
    layers.Define(5, "UI");
    layers.Define(8, "Player");
    layers.Define(9, "Ground");

    // The registry, like the layers, is taken from the engine passed in, so each engine must be
    // registered separately.
    engine::Registry& registry = engine::Registry::Of(engine);
    RegisterFlow(registry);
    RegisterTiles(registry);
    RegisterHazards(registry);
    RegisterGameAudio(registry);
    RegisterLocalization(registry);
    RegisterPopups(registry);
}

// Any name that is not a level number, such as Menu, leaves the current level as it was.
void BeginAtScene(const std::string& name) {
    // Level scenes are named by their number in decimal, without sign or leading zeros.
    if (name.empty() || name.size() > 2 || name[0] == '0') return;
    for (char c : name)
        if (c < '0' || c > '9') return;
    // Cannot throw: the checks above leave one or two digits, 1 to 99. "7" selects level 7, while
    // "07" and numbers above lastLevel change nothing.
    const int level = std::stoi(name);
    if (level >= 1 && level <= LevelMaster::lastLevel) LevelMaster::currentLevel() = level;
}

}  // namespace game
