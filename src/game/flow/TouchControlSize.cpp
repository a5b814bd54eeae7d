// SPDX-License-Identifier: MIT
#include "game/flow/TouchControlSize.h"

#include "engine/content/Registry.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/UIRect.h"
#include "game/flow/GameSettings.h"

namespace game {

// Remembers the control's normal rectangle and hit padding once, then switches between those and
// the large values. LateUpdate polls the shared setting each frame and calls Apply only when it
// differs from the state last applied.
void TouchControlSize::Awake() {
    if (auto rect = GetComponent<engine::UIRect>()) {
        normalSize = rect->sizeDelta;
        normalPosition = rect->anchoredPosition;
    }
    if (auto control = GetComponent<engine::OnScreenControl>()) normalHitPadding = control->hitPadding;
    // Must follow the reads above: Apply writes the same fields, so the normal values would be
    // lost.
    Apply(GameSettings::LargeTouchControls());
}

void TouchControlSize::LateUpdate() {
    const bool wanted = GameSettings::LargeTouchControls();
    if (wanted != large) Apply(wanted);
}

void TouchControlSize::Apply(bool makeLarge) {
    large = makeLarge;
    // Both sides must be positive, so a largeSize of (100, 0) leaves the picture alone and only
    // the padding changes.
    const bool grows = largeSize.x > 0 && largeSize.y > 0;
    if (auto rect = GetComponent<engine::UIRect>(); rect && grows) {
        rect->sizeDelta = large ? largeSize : normalSize;
        rect->anchoredPosition = large ? largePosition : normalPosition;
    }
    if (auto control = GetComponent<engine::OnScreenControl>())
        control->hitPadding = large ? largeHitPadding : normalHitPadding;
}

void TouchControlSize::Register(engine::Registry& registry) {
    registry.Add<TouchControlSize>("TouchControlSize")
        .Field("largeSize", &TouchControlSize::largeSize)
        .Field("largePosition", &TouchControlSize::largePosition)
        .Field("largeHitPadding", &TouchControlSize::largeHitPadding);
}

}  // namespace game
