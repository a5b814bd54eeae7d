// SPDX-License-Identifier: MIT
#include "game/popups/WatchingBadge.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/GameSession.h"

namespace game {

void WatchingBadge::Awake() {
    GameSession::Current().watchBadge = badge;
    // Right from the scene's first frame, before any frame step would say so.
    Update();
}

void WatchingBadge::Update() {
    if (!badge) return;
    const bool watching = GameSession::Current().watchingSolution;
    if (badge->ActiveSelf() != watching) badge->SetActive(watching);
}

void WatchingBadge::Register(engine::Registry& registry) {
    registry.Add<WatchingBadge>("WatchingBadge").Field("badge", &WatchingBadge::badge, engine::Required);
}

}  // namespace game
