/*
 * Each frame, after the updates, compares the character's height with a threshold and snaps the
 * camera's y to one of two fixed values, keeping x and z.
 */
#include "game/flow/CameraMover.h"

#include "engine/core/Transform.h"
#include "game/flow/PlayerControls.h"

namespace game {

namespace {
constexpr float kSwitchHeight = 6;  // above it (strictly): the upper screen
constexpr float kUpperHeight = 12;
constexpr float kLowerHeight = 0;
}  // namespace

void CameraMover::LateUpdate() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player;
    if (!player) return;
    engine::Transform& camera = transform();
    // Comparing for exact equality works because the target is the very constant assigned here; it
    // skips the write once the camera is in place.
    if (player->transform().Position().y > kSwitchHeight && camera.Position().y != kUpperHeight) {
        const engine::Vec3 p = camera.Position();
        camera.SetPosition({p.x, kUpperHeight, p.z});
    }
    // A height of exactly 6 belongs to this branch, so the two conditions never both hold.
    if (player->transform().Position().y <= kSwitchHeight && camera.Position().y != kLowerHeight) {
        const engine::Vec3 p = camera.Position();
        camera.SetPosition({p.x, kLowerHeight, p.z});
    }
}

}  // namespace game
