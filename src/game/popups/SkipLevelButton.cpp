// SPDX-License-Identifier: MIT
#include "game/popups/SkipLevelButton.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/popups/PopupWindowBase.h"

namespace game {

void SkipLevelButton::Awake() {
    GetComponent<engine::Button>()->clickListeners.Subscribe(*this, &SkipLevelButton::OnClick);
}

void SkipLevelButton::OnClick() {
    if (engine::Ref<PopupWindowBase> window = Object().GetComponentInParent<PopupWindowBase>()) window->HidePopup();
    // Attached to the character: a character that dies of something else first takes the
    // call with it, and a second tap's call finds it already killed (Kill acts once).
    if (PlayerControls::player()) PlayerControls::player()->Invoke("Kill", kKillDelay);
    if (engine::Ref<GameMaster> master = GameMaster::instance()) master->NoteSkip();
}

void SkipLevelButton::Register(engine::Registry& registry) {
    registry.Add<SkipLevelButton>("SkipLevelButton").RequiresComponent<engine::Button>();
}

}  // namespace game
