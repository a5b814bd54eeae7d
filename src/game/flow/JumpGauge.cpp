// SPDX-License-Identifier: MIT
#include "game/flow/JumpGauge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/PlayerControls.h"

namespace game {

float JumpGauge::RiseOf(float force, float gravity) {
    if (force <= 0 || gravity <= 0) return 0;
    const float dt = engine::Time::fixedDeltaTime;
    return std::max(0.0f, force * force / (2 * gravity) - force * dt / 2);
}

void JumpGauge::LateUpdate() {
    const engine::Ref<PlayerControls>& player = PlayerControls::player();
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::Body2D> body;
    if (player) {
        box = player->GetComponent<engine::BoxCollider2D>();
        body = player->GetComponent<engine::Body2D>();
    }
    if (!mark || !player || player->killed || !box || !body) {
        Show(false);
        return;
    }
    const engine::Engine& engine = GetEngine();
    const float force = player->jumpForce;
    if (seen && force != lastForce) pulsedAt = engine.GetTime().time;
    lastForce = force;
    seen = true;

    // The feet and the head, from the collider as it is scaled now.
    const engine::Transform& t = player->transform();
    const engine::Vec3 scale = t.LossyScale();
    const float height = box->size.y * scale.y;
    const engine::Vec3 pivot = t.Position();
    const float feet = pivot.y + box->offset.y * scale.y - height / 2;
    const float gravity = -engine::PhysicsWorld::Of(GetEngine()).Gravity().y * body->gravityScale;
    const float rise = RiseOf(force, gravity);

    Show(true);
    mark->transform.SetPosition({pivot.x, feet + rise, mark->transform.Position().z});
    if (rod) {
        const float length = rise - height;
        rod->SetActive(length > 0);
        if (length > 0) {
            rod->transform.SetPosition({pivot.x, feet + height + length / 2, rod->transform.Position().z});
            const engine::Vec3 s = rod->transform.LocalScale();
            rod->transform.SetLocalScale({s.x, length, s.z});
        }
    }
    Pulse(static_cast<float>(engine.GetTime().time - pulsedAt));
}

void JumpGauge::Show(bool shown) {
    if (mark && mark->ActiveSelf() != shown) mark->SetActive(shown);
    if (rod && !shown && rod->ActiveSelf()) rod->SetActive(false);
}

void JumpGauge::Pulse(float t) {
    // From pulseScale back to 1, quickly at first.
    const float left = pulseFor > 0 ? std::clamp(1 - t / pulseFor, 0.0f, 1.0f) : 0.0f;
    const float s = 1 + (pulseScale - 1) * left * left;
    for (const engine::Ref<engine::SceneObject>* o : {&mark, &sign}) {
        if (!*o) continue;
        const engine::Vec3 was = (*o)->transform.LocalScale();
        if (was.x != s || was.y != s) (*o)->transform.SetLocalScale({s, s, was.z});
    }
}

}  // namespace game
