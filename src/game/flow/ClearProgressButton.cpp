// SPDX-License-Identifier: MIT
#include "game/flow/ClearProgressButton.h"

#include "engine/content/Registry.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/LevelRecord.h"

namespace game {

// Wipes the stored progress, resets what is held in memory beside it, then closes the window and
// reloads the menu if that is the active scene.
void ClearProgressButton::OnClick() {
    engine::Engine& engine = GetEngine();
    record::ClearProgress(engine.GetPrefs());
    LevelMaster::lastOpenedLevel() = 0;
    if (engine::Ref<GameMaster> master = GameMaster::instance()) master->StopCounting();
    // Climbs to the topmost parent, so the whole question goes and not just this button.
    engine::SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    engine.Destroy(*root);
    if (engine.ActiveSceneName() == "Menu") engine.LoadScene("Menu");
}

void ClearProgressButton::Register(engine::Registry& registry) {
    registry.Add<ClearProgressButton>("ClearProgressButton").Operation("OnClick", &ClearProgressButton::OnClick);
}

}  // namespace game
