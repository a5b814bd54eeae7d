// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class BoxCollider2D;

// The answer of a ray or point query. A miss has no collider, point (0, 0) and
// distance 0: the ground test reads the point's y either way.
struct RaycastHit {
    Vec2 point;
    Vec2 normal;          // surface normal at the hit, pointing back towards the ray's origin
    float distance = 0;   // from the origin along the ray, world units
    Ref<BoxCollider2D> collider;

    explicit operator bool() const { return collider.IsSet(); }
};

}  // namespace engine
