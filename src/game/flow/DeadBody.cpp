// SPDX-License-Identifier: MIT
#include "game/flow/DeadBody.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
// Resting: slower than this up or down.
constexpr float kResting = 0.05f;
// How far under its bottom something still holds it up: the bodies' skins keep a hair apart.
constexpr float kReach = 0.05f;
}  // namespace

void DeadBody::FixedUpdate() {
    const engine::Ref<engine::Body2D> body = GetComponent<engine::Body2D>();
    const engine::Ref<engine::BoxCollider2D> box = GetComponent<engine::BoxCollider2D>();
    if (!body || !box) return;
    const engine::Vec2 v = body->Velocity();
    if (std::fabs(v.y) > kResting) return;  // falling, or flung: the physics' own

    // The collider's box in the world, whatever the object's turn and scale.
    const engine::Vec2 h = box->size * 0.5f;
    float left = 1e9f, right = -1e9f, bottom = 1e9f;
    for (const engine::Vec2 corner : {box->offset + engine::Vec2{-h.x, -h.y}, box->offset + engine::Vec2{h.x, -h.y},
                                      box->offset + engine::Vec2{h.x, h.y}, box->offset + engine::Vec2{-h.x, h.y}}) {
        const engine::Vec2 p = transform().TransformPoint(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
    }
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(GetEngine());
    // From just under its bottom, so that the rays do not start inside the body itself.
    const auto holds = [&](float x) {
        return static_cast<bool>(physics.Raycast({x, bottom - 0.002f}, {0, -1}, kReach));
    };
    const float middle = (left + right) / 2;
    if (holds(middle)) return;
    const bool heldLeft = holds(left + 0.05f), heldRight = holds(right - 0.05f);
    if (heldLeft == heldRight) return;  // in the air, or bridging a gap
    body->SetVelocity({heldLeft ? slideSpeed : -slideSpeed, v.y});
}

void DeadBody::Register(engine::Registry& registry) {
    registry.Add<DeadBody>("DeadBody")
        .RequiresComponent<engine::Body2D>()
        .RequiresComponent<engine::BoxCollider2D>()
        .Field("slideSpeed", &DeadBody::slideSpeed);
}

}  // namespace game
