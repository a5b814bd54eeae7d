// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStates.h"

namespace engine {
class SceneObject;
}

namespace game {

class PlayerControls;

// Runs one level: spawns the character before the first frame, and wins the level in the
// first frame in which every player is killed; the next level loads two seconds later.
// There is no losing path in play: getting the character killed is the goal.
class GameMaster : public engine::Component {
public:
    static engine::Ref<GameMaster>& instance();

    // --- per-object settings -----------------------------------------------------
    engine::TemplateRef playerPrefab;  // carries a PlayerControls
    engine::Ref<engine::SceneObject> playerSpawnPoint;
    bool invis = false;  // the character of this level is invisible

    GameStates state = GameStates::START;
    // Entries stay after their objects are removed: a dead character's `killed` is read.
    std::vector<engine::Ref<PlayerControls>> playersList;

    // From PLAY only: the level is won and LoadNextLevel is due 2 s later.
    void Win();
    // The level after the current one, or Gameover after the last. A delayed call.
    void LoadNextLevel();
    void Gameover();
    void Lose();

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game
