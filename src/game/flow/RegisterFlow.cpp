// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/Registry.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Camera.h"
#include "game/flow/CameraMover.h"
#include "game/flow/ClearPrefsButton.h"
#include "game/flow/GameMaster.h"
#include "game/flow/JumpForceChanger.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/MenuButton.h"
#include "game/flow/PlayerControls.h"
#include "game/flow/QualityMaster.h"
#include "game/flow/RegisterFlow.h"
#include "game/flow/RestartButton.h"

namespace game {

void RegisterFlow(engine::Registry& registry) {
    registry.Add<LevelMaster>("LevelMaster");
    registry.Add<GameMaster>("GameMaster")
        .Field("playerPrefab", &GameMaster::playerPrefab, engine::Required)
        .Field("playerSpawnPoint", &GameMaster::playerSpawnPoint, engine::Required)
        .Field("invis", &GameMaster::invis)
        .Operation("LoadNextLevel", &GameMaster::LoadNextLevel);
    registry.Add<PlayerControls>("PlayerControls")
        .RequiresComponent<engine::Body2D>()  // walks and jumps it
        .Field("jumpForce", &PlayerControls::jumpForce)
        .Field("speed", &PlayerControls::speed)
        .Field("deadPlayer", &PlayerControls::deadPlayer, engine::Required)
        // The skip button kills the character half a second after its tap.
        .Operation("Kill", &PlayerControls::Kill);
    registry.Add<LevelButton>("LevelButton")
        .Field("level", &LevelButton::level)
        .Field("openSprite", &LevelButton::openSprite)
        .Field("closeSprite", &LevelButton::closeSprite)
        .Operation("OnClick", &LevelButton::OnClick);
    registry.Add<RestartButton>("RestartButton").Operation("OnClick", &RestartButton::OnClick);
    registry.Add<MenuButton>("MenuButton").Operation("OnClick", &MenuButton::OnClick);
    registry.Add<ClearPrefsButton>("ClearPrefsButton");

    // The level camera's two screens, and the changer that makes each jump higher or lower.
    registry.Add<CameraMover>("CameraMover");
    registry.Add<JumpForceChanger>("JumpForceChanger")
        .Field("changeEveryJump", &JumpForceChanger::changeEveryJump)
        .Field("step", &JumpForceChanger::step);

    // The graphics load per device, and the frame rate, on every camera.
    registry.Add<QualityMaster>("QualityMaster")
        .RequiresComponent<engine::Camera>()  // swaps its post-processing profile
        .Field("lowEndProfile", &QualityMaster::lowEndProfile, engine::Required);
}

}  // namespace game
