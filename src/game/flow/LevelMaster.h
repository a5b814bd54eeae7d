// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The level numbering and the player's stored progress. Everything lives in the game's
// session (GameSession) for the whole run; an object of this class in a scene only re-reads the stored
// progress when that scene starts (the menu needs it before its level buttons look).
class LevelMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static engine::Ref<LevelMaster>& instance();
    // The highest level won. 1 only until the first LevelMaster object reads the store.
    static int& lastOpenedLevel();
    // The level being played, or being loaded: it changes before the old scene goes.
    static int& currentLevel();
    // Never changes: the number of levels, named as the rules name it.
    static constexpr int lastLevel = 22;
    static inline const std::string LAST_OPENED_LEVEL_PROP = "LAST_OPENED_LEVEL";

    // currentLevel + 1, kept within 1..lastLevel. At the last level it equals
    // currentLevel, which the level controller takes as the end of the game.
    static int GetNextLevelID();
    // Reports "LoadLevel", makes `level` current and starts loading its scene.
    static void LoadLevel(int level);
    // Raises the stored progress to currentLevel when the stored value is lower.
    static void WinLevel();

    void Awake() override;
};

}  // namespace game
