// SPDX-License-Identifier: MIT
#include "game/flow/RestartButton.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelMaster.h"

namespace game {

void RestartButton::OnClick() {
    engine::Engine& engine = GetEngine();
    engine.GetAnalytics().Report("Restart", {{"Level", LevelMaster::currentLevel()}});
    GameMaster::CountRestart();
    engine.LoadScene(engine.ActiveSceneName());
}

void RestartButton::Update() {
    if (!shortcut) return;
    // A window that takes the keys (pause, settings) lies over the button: a tap could not
    // reach it either, and the pause window has a restart of its own.
    if (KeyFocus::Top()) return;
    const engine::Input& in = GetEngine().GetInput();
    if (!in.GetButtonDown("Restart")) return;
    // Through the button, so the key does all a tap does (the click sound too).
    if (auto button = GetComponent<engine::Button>()) button->Click();
    else OnClick();
}

void RestartButton::Register(engine::Registry& registry) {
    registry.Add<RestartButton>("RestartButton")
        .Field("shortcut", &RestartButton::shortcut)
        .Operation("OnClick", &RestartButton::OnClick);
}

}  // namespace game
