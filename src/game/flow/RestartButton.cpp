/*
 * Reports the level number first, then reloads whichever scene is active, taking its name from the
 * engine, not from currentLevel.
 */
#include "game/flow/RestartButton.h"

#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/flow/LevelMaster.h"

namespace game {

void RestartButton::OnClick() {
    engine::Engine& engine = engine::Engine::Current();
    engine.GetAnalytics().Report("Restart", {{"Level", LevelMaster::currentLevel}});
    engine.LoadScene(engine.ActiveSceneName());
}

}  // namespace game
