// SPDX-License-Identifier: MIT
#include "game/popups/PopupWindowBase.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/flow/GameSettings.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/StepWait.h"
#include "game/popups/PopupMaster.h"

namespace game {

namespace {
constexpr float kStepInterval = 0.02f;
// Each step covers a fifth of what is left.
constexpr float kStepFactor = 0.2f;
// A slide-in ends close to the resting place; a slide-out ends as soon as the window is
// out of sight, well before it reaches the off-screen place (25 steps instead of 42).
constexpr float kShowEndDistance = 0.1f;
constexpr float kHideEndDistance = 5;

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float t) { return from + (to - from) * t; }
}  // namespace

void PopupWindowBase::ShowPopup() {
    transform().SetLocalPosition(kOffScreenPosition);
    Object().SetActive(true);
    // Routines already under way are left running.
    StartRoutine(SmoothShow());
}

void PopupWindowBase::HidePopup() {
    // Closed is closed for the keys: R or Escape pressed while it rises act on the level.
    if (auto focus = GetComponent<KeyFocus>()) focus->LetGo();
    StopAllRoutines();
    StartRoutine(SmoothHide());
}

// Reduced motion: the window is in place, or gone, at once (gone at the next step, so the
// queue is not told inside the call that hides it).
engine::Routine PopupWindowBase::SmoothShow() {
    if (GameSettings::ReducedMotion()) transform().SetLocalPosition(kRestPosition);
    while (Distance(transform().LocalPosition(), kRestPosition) > kShowEndDistance) {
        co_await StepWait(GetEngine(), kStepInterval);
        transform().SetLocalPosition(Lerp(transform().LocalPosition(), kRestPosition, kStepFactor));
    }
    transform().SetLocalPosition(kRestPosition);
}

engine::Routine PopupWindowBase::SmoothHide() {
    const engine::Vec3 target = kOffScreenPosition;
    while (Distance(transform().LocalPosition(), target) > kHideEndDistance) {
        co_await StepWait(GetEngine(), kStepInterval);
        if (GameSettings::ReducedMotion()) break;
        transform().SetLocalPosition(Lerp(transform().LocalPosition(), target, kStepFactor));
    }
    transform().SetLocalPosition(target);
    if (PopupMaster::instance()) PopupMaster::instance()->HideCurrentPopup();
}

}  // namespace game
