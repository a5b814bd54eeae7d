// SPDX-License-Identifier: MIT
#include "game/popups/ShowMeButton.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/flow/LevelMaster.h"
#include "game/popups/PopupWindowBase.h"
#include "game/popups/SolutionWatch.h"

namespace game {

// Reads the level's recording once on waking and keeps it for the tap, which closes the enclosing
// window and then starts the playback; with no recording, the button hides before subscribing to
// clicks.
void ShowMeButton::Awake() {
    std::optional<std::vector<engine::ReplayEvent>> events =
        SolutionWatch::Recording(GetEngine(), LevelMaster::currentLevel());
    if (!events) {
        Object().SetActive(false);
        return;
    }
    recording = std::move(*events);
    GetComponent<engine::Button>()->clickListeners.Subscribe(*this, &ShowMeButton::OnClick);
}

void ShowMeButton::OnClick() {
    if (engine::Ref<PopupWindowBase> window = Object().GetComponentInParent<PopupWindowBase>()) window->HidePopup();
    // Begin takes the events by value, so this hands over a copy and a second tap during the
    // slide-out still has the whole recording.
    SolutionWatch::Of(GetEngine()).Begin(GetEngine(), LevelMaster::currentLevel(), recording);
}

void ShowMeButton::Register(engine::Registry& registry) {
    registry.Add<ShowMeButton>("ShowMeButton").RequiresComponent<engine::Button>();
}

}  // namespace game
