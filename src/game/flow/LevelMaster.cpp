// SPDX-License-Identifier: MIT
#include "game/flow/LevelMaster.h"

#include "engine/content/Registry.h"
#include "game/GameSession.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/services/Prefs.h"

namespace game {

engine::Ref<LevelMaster>& LevelMaster::instance() { return GameSession::Current().levelMaster; }
int& LevelMaster::lastOpenedLevel() { return GameSession::Current().lastOpenedLevel; }
int& LevelMaster::currentLevel() { return GameSession::Current().currentLevel; }

int LevelMaster::GetNextLevelID() {
    // 64 bits: a stored value is used unchecked, and INT_MAX + 1 must not wrap.
    const std::int64_t next = static_cast<std::int64_t>(currentLevel()) + 1;
    return static_cast<int>(std::max<std::int64_t>(1, std::min<std::int64_t>(next, lastLevel)));
}

void LevelMaster::LoadLevel(int level) {
    engine::Engine& engine = engine::Engine::Current();
    engine.GetAnalytics().Report("LoadLevel", {{"Level", level}});
    currentLevel() = level;
    engine.LoadSceneAsync(std::to_string(level));
}

void LevelMaster::WinLevel() {
    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    // Against the store, not lastOpenedLevel: progress only ever rises on disk.
    if (prefs.GetInt(LAST_OPENED_LEVEL_PROP, 0) < currentLevel()) {
        prefs.SetInt(LAST_OPENED_LEVEL_PROP, currentLevel());
        lastOpenedLevel() = currentLevel();
    }
}

void LevelMaster::Awake() {
    engine::Engine& engine = GetEngine();
    if (!instance()) {
        instance() = SelfRef<LevelMaster>();
    } else {
        // The older one goes; its scene object stays. Nobody is registered now, so the
        // next LevelMaster created takes the place.
        engine.DestroyImmediate(*instance());
    }
    lastOpenedLevel() = engine.GetPrefs().GetInt(LAST_OPENED_LEVEL_PROP, 0);
}

void LevelMaster::Register(engine::Registry& registry) { registry.Add<LevelMaster>("LevelMaster"); }

}  // namespace game
