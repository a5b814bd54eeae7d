// SPDX-License-Identifier: MIT
#include "game/flow/GameMaster.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Prefs.h"
#include "game/GameSession.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"

namespace game {

engine::Ref<GameMaster>& GameMaster::instance() { return GameSession::Current().gameMaster; }

namespace {
// The menu door's flag (owned by the menu door): every level starts with it cleared.
constexpr const char* kMenuButtonKey = "MENU_BUTTON";
constexpr float kNextLevelDelay = 2;
}  // namespace

void GameMaster::Awake() {
    engine::Engine& engine = GetEngine();
    // A second controller in one level never runs.
    if (instance()) engine.DestroyImmediate(Object());
    else instance() = SelfRef<GameMaster>();
    engine.GetPrefs().SetInt(kMenuButtonKey, 0);
    PlayerControls::NoteHeldAtLoad(engine.GetInput());
}

void GameMaster::Start() {
    engine::Engine& engine = GetEngine();
    const engine::Transform& spawn = playerSpawnPoint->transform;
    engine::Ref<engine::SceneObject> created = engine.Instantiate(playerPrefab, spawn.Position(), spawn.Rotation());
    // Empty when the template has no PlayerControls or the newcomer gave way to a
    // character that is still alive; a null entry would never report its death.
    if (engine::Ref<PlayerControls> pc = created->GetComponent<PlayerControls>()) {
        if (invis) pc->Hide();
        playersList.push_back(pc);
    }
    state = GameStates::PLAY;
    startedAt = engine.GetTime().time;
    // The level as it starts: the next one becomes current before this scene goes.
    attemptLevel = LevelMaster::currentLevel();
    attemptCounted = !GameSession::Of(engine).watchingSolution;
    if (attemptCounted) record::CountAttempt(engine.GetPrefs(), engine.GetLog(), attemptLevel);
}

double GameMaster::AttemptSeconds() const {
    if (!startedAt) return 0;
    const double end = wonAt ? *wonAt : GetEngine().GetTime().time;
    return std::max(0.0, end - *startedAt);
}

void GameMaster::CountRestart() {
    engine::Ref<GameMaster> master = instance();
    if (!master || !master->attemptCounted) return;
    engine::Engine& engine = master->GetEngine();
    record::CountRestart(engine.GetPrefs(), engine.GetLog(), master->attemptLevel);
}

void GameMaster::CountDeath() {
    engine::Ref<GameMaster> master = instance();
    if (!master || !master->attemptCounted) return;
    engine::Engine& engine = master->GetEngine();
    record::CountDeath(engine.GetPrefs(), engine.GetLog(), master->attemptLevel);
}

void GameMaster::OnDestroy() {
    if (!attemptCounted || wonAt) return;
    engine::Engine& engine = GetEngine();
    record::CountUnwonTime(engine.GetPrefs(), engine.GetLog(), attemptLevel, AttemptSeconds());
}

void GameMaster::Update() {
    if (playersList.empty()) return;
    // Read through removed characters too: their `killed` stays readable.
    const bool allKilled =
        std::all_of(playersList.begin(), playersList.end(), [](const auto& p) { return p->killed; });
    // A recorded solution being watched wins nothing: its level starts again instead.
    if (allKilled && !GameSession::Current().watchingSolution) Win();
}

void GameMaster::Win() {
    if (state != GameStates::PLAY) return;
    state = GameStates::WIN;
    engine::Engine& engine = GetEngine();
    wonAt = engine.GetTime().time;
    LevelMaster::WinLevel();
    if (attemptCounted)
        outcome = record::CountWin(engine.GetPrefs(), engine.GetLog(), attemptLevel, AttemptSeconds(), skipChosen);
    // Dropped with this object: a restart or the menu within the delay loads nothing.
    Invoke("LoadNextLevel", kNextLevelDelay);
}

void GameMaster::LoadNextLevel() {
    const int next = LevelMaster::GetNextLevelID();
    if (next == LevelMaster::currentLevel()) {
        Gameover();
        return;
    }
    LevelMaster::LoadLevel(next);
}

void GameMaster::Gameover() { GetEngine().GetLog().Line("Gameover"); }

void GameMaster::Lose() {
    if (state == GameStates::PLAY) state = GameStates::LOSE;
}

void GameMaster::Register(engine::Registry& registry) {
    registry.Add<GameMaster>("GameMaster")
        .Field("playerPrefab", &GameMaster::playerPrefab, engine::Required)
        .Field("playerSpawnPoint", &GameMaster::playerSpawnPoint, engine::Required)
        .Field("invis", &GameMaster::invis)
        .Operation("LoadNextLevel", &GameMaster::LoadNextLevel);
}

}  // namespace game
