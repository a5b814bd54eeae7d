// SPDX-License-Identifier: MIT
#include "game/flow/JumpForceChanger.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "game/flow/PlayerControls.h"

namespace game {

void JumpForceChanger::Update() {
    if (!init) Init();
}

void JumpForceChanger::Init() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    if (!player) return;  // the next frame tries again
    subscription = player->OnJump.Subscribe(*this, &JumpForceChanger::OnJump);
    subscribedTo = player;
    init = true;
}

void JumpForceChanger::OnJump() {
    if (!changeEveryJump) return;
    // From the next jump on: this one has already left the ground.
    float& force = PlayerControls::player()->jumpForce;
    force = Next(force);
}

float JumpForceChanger::Next(float force) const {
    const float next = force + step;
    if (!limited) return next;
    // A force already past the limit (another changer took it there) is not pulled back.
    if (step > 0) return force >= limit ? force : std::min(next, limit);
    if (step < 0) return force <= limit ? force : std::max(next, limit);
    return next;
}

void JumpForceChanger::OnDestroy() {
    // The entry would lapse with this object anyway; taking it out keeps the character's
    // list clean, also when the character is already gone.
    if (subscribedTo.IsSet()) subscribedTo->OnJump.Unsubscribe(subscription);
}

void JumpForceChanger::Register(engine::Registry& registry) {
    registry.Add<JumpForceChanger>("JumpForceChanger")
        .Field("changeEveryJump", &JumpForceChanger::changeEveryJump)
        .Field("step", &JumpForceChanger::step)
        .Field("limited", &JumpForceChanger::limited)
        .Field("limit", &JumpForceChanger::limit);
}

}  // namespace game
