// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <vector>

#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameStates.h"
#include "game/flow/LevelRecord.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

class PlayerControls;

// Runs one level: spawns the character before the first frame, and wins the level in the
// first frame in which every player is killed; the next level loads two seconds later.
// There is no losing path in play: getting the character killed is the goal.
//
// Each level start is an attempt of the level's record of play (LevelRecord), timed in
// game time from the character's spawn to the win; a recorded solution being watched is
// not one.
class GameMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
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

    // The skip was chosen: the death it brings is a win with a skip.
    void NoteSkip() { skipChosen = true; }
    // Seconds of game time since the character came, stopped at the win; 0 before it came.
    double AttemptSeconds() const;
    // Whether this level start counts in the record (not a recorded solution watched).
    bool AttemptCounted() const { return attemptCounted; }
    int AttemptLevel() const { return attemptLevel; }
    // The record was cleared under this attempt: it counts from the next level start.
    void StopCounting() { attemptCounted = false; }
    // A restart or a death of the character, counted in the record of a counted attempt.
    static void CountRestart();
    static void CountDeath();
    // What the win did to the level's record; none before the win or when not counted.
    const std::optional<WinOutcome>& Outcome() const { return outcome; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // An attempt that ends unwon (restart, menu, "Show me", the game closed) adds its time.
    void OnDestroy() override;

private:
    int attemptLevel = 0;
    bool attemptCounted = false;
    bool skipChosen = false;
    std::optional<double> startedAt;
    std::optional<double> wonAt;
    std::optional<WinOutcome> outcome;
};

}  // namespace game
