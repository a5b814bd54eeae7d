// SPDX-License-Identifier: MIT
#include "game/popups/PopupCloseButton.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/popups/PopupWindowBase.h"

namespace game {

// Turns a tap on the button into HidePopup on the enclosing window. The window is looked up at
// each tap, not stored, and a button outside any window does nothing.
void PopupCloseButton::Awake() {
    GetComponent<engine::Button>()->clickListeners.Subscribe(*this, &PopupCloseButton::OnClick);
}

engine::Ref<PopupWindowBase> PopupCloseButton::popup() const {
    return Object().GetComponentInParent<PopupWindowBase>();
}

void PopupCloseButton::OnClick() {
    if (engine::Ref<PopupWindowBase> window = popup()) window->HidePopup();
}

void PopupCloseButton::Register(engine::Registry& registry) {
    // Awake uses the button without a check and relies on this requirement.
    registry.Add<PopupCloseButton>("PopupCloseButton").RequiresComponent<engine::Button>();
}

}  // namespace game
