// SPDX-License-Identifier: MIT
#include "game/flow/Footing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
// A drop of at most this share of the character's height counts as standing.
constexpr float kGroundLimit = 0.55f;
// Steeper than this (45 degrees) is a wall, not ground: no allowance beyond it.
constexpr float kSteepestSlope = 1.0f;
}  // namespace

Footing::Ground Footing::Find(engine::PhysicsWorld& physics, engine::Vec2 pivot, engine::Vec2 size,
                              std::uint32_t mask) {
    const float halfWidth = size.x * 0.5f;
    const float limit = size.y * kGroundLimit;
    Ground best;
    float bestMargin = 0;
    // Left edge, centre, right edge: one foot over a ledge is enough. A ray that meets
    // nothing reports the point (0, 0), so then the character's own y is the drop.
    for (float dx : {-halfWidth, 0.0f, halfWidth}) {
        const engine::RaycastHit hit = physics.Raycast(pivot + engine::Vec2{dx, 0}, {0, -1},
                                                       engine::PhysicsWorld::kUnlimited, mask);
        float allowance = 0;
        if (hit && hit.normal.y > 0)
            allowance = halfWidth * std::min(std::fabs(hit.normal.x) / hit.normal.y, kSteepestSlope);
        const float margin = limit + allowance - (pivot.y - hit.point.y);
        if (margin < 0 || (best.standing && margin <= bestMargin)) continue;
        best = {true, hit};
        bestMargin = margin;
    }
    return best;
}

engine::Vec2 Footing::Pending() const {
    if (!on_) return {0, 0};
    return on_->transform.TransformPoint(local_) - last_;
}

engine::Vec2 Footing::Follow(const Ground& ground) {
    engine::Ref<engine::SceneObject> on;
    if (ground.standing && ground.hit) {
        const engine::Ref<engine::Body2D> body = ground.hit.collider->AttachedBody();
        if (!body || body->bodyType != engine::BodyType::Dynamic) on = ground.hit.collider->Object().SelfRef();
    }
    engine::Vec2 moved{0, 0};
    // The spot as it was, where the thing now stands, against where it was then.
    if (on && on_ && on.Get() == on_.Get()) moved = on->transform.TransformPoint(local_) - last_;
    on_ = on;
    if (on) {
        last_ = ground.hit.point;
        local_ = on->transform.InverseTransformPoint(ground.hit.point);
    }
    return moved;
}

}  // namespace game
