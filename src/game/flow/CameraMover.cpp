// SPDX-License-Identifier: MIT
#include "game/flow/CameraMover.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Transform.h"
#include "game/flow/PlayerControls.h"

namespace game {

namespace {
constexpr float kScreenStep = 12;   // from one screen's centre to the next one's
constexpr float kSwitchHeight = 6;  // above it (strictly): the next screen up
}  // namespace

float CameraMover::ScreenHeightFor(float y) {
    if (y <= kSwitchHeight) return 0;
    // Screen k shows the heights (6 + 12 (k - 1), 6 + 12 k].
    return kScreenStep * std::ceil((y - kSwitchHeight) / kScreenStep);
}

void CameraMover::LateUpdate() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    if (!player) return;
    engine::Transform& camera = transform();
    const float wanted = ScreenHeightFor(player->transform().Position().y);
    if (camera.Position().y != wanted) {
        const engine::Vec3 p = camera.Position();
        camera.SetPosition({p.x, wanted, p.z});
    }
}

void CameraMover::Register(engine::Registry& registry) { registry.Add<CameraMover>("CameraMover"); }

}  // namespace game
