// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class AdsMaster;
class AudioMaster;
class GameMaster;
class KeyFocus;
class LevelMaster;
class PauseMaster;
class PlayerControls;
class PopupMaster;
class TranslateMaster;

// One game's state: the managers' instances, the live character and what the rules keep
// for the whole run. Every engine has its own, made when first asked for, so a new engine
// is a new game. The rules reach it through their classes' accessors of the same names
// (PlayerControls::player(), AudioMaster::instance(), LevelMaster::currentLevel()).
struct GameSession {
    // Level progression and the level being played.
    engine::Ref<LevelMaster> levelMaster;
    int lastOpenedLevel = 1;  // 1 only until the first LevelMaster object reads the store
    int currentLevel = 1;
    engine::Ref<GameMaster> gameMaster;
    engine::Ref<PauseMaster> pauseMaster;
    bool lowSettings = false;
    bool windowApplied = false;
    bool controlsHintMoved = false;
    bool creditsCameThroughDoor = false;
    // "Show me": the level's recorded solution is playing in it (SolutionWatch), so its
    // death wins nothing; and the badge that says so, which a tap on stops it.
    bool watchingSolution = false;
    engine::Ref<engine::SceneObject> watchBadge;
    std::vector<engine::Ref<KeyFocus>> keyFocusStack;

    // The character and the walk keys held when its level was built.
    engine::Ref<PlayerControls> player;
    bool carriedLeft = false;
    bool carriedRight = false;

    // Hazards with a state of the level: the air supply and the rifle scope.
    float air = 1;
    bool waterActive = false;
    bool rifleScopeActive = false;
    engine::Ref<engine::SceneObject> rifleScopeObject;

    // The notice over every scene (NoticeBoard): its English format and arguments, and the
    // seconds left to show it; and whether a failed save has been told in this run.
    std::string noticeFormat;
    std::vector<std::string> noticeArgs;
    float noticeLeft = 0;
    bool saveFailureNoticed = false;

    // The managers that outlive a scene, and the popup queue of one.
    engine::Ref<AudioMaster> audioMaster;
    engine::Ref<TranslateMaster> translateMaster;
    engine::Ref<AdsMaster> adsMaster;
    engine::Ref<PopupMaster> popupMaster;

    static GameSession& Of(engine::Engine& engine);
    // The session of Engine::Current(): what the rules' static accessors read.
    static GameSession& Current();
};

}  // namespace game
