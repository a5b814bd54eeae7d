// SPDX-License-Identifier: MIT
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// A 2D affine map: world = M * local + t.
struct Affine {
    // (a, b) is where the local x axis lands and (c, d) where the local y axis lands.
    float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
    float tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The result applies `local` first and this map second, so a parent's map goes on the left.
    Affine Then(const Affine& local) const {  // this * local
        Affine r;
        r.a = a * local.a + c * local.b;
        r.b = b * local.a + d * local.b;
        r.c = a * local.c + c * local.d;
        r.d = b * local.c + d * local.d;
        r.tx = a * local.tx + c * local.ty + tx;
        r.ty = b * local.tx + d * local.ty + ty;
        return r;
    }
    Vec2 ApplyInverse(Vec2 p) const {
        const float det = a * d - b * c;
        // A zero scale on either axis flattens the map and leaves no inverse; the origin is
        // returned instead of dividing by zero.
        if (det == 0) return {0, 0};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det};
    }
};

// Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), a is about 0 and b is
// 2, so the local point (1, 0) lands at (0, 2) from the position.
Affine LocalAffine(Vec3 pos, float rotDeg, Vec3 scale) {
    const float r = rotDeg * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Affine m;
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    return m;
}

// Recurses up to the root, whose null parent gives the identity map.
Affine WorldAffine(const SceneObject* o) {
    if (!o) return {};
    const Transform& t = o->transform;
    return WorldAffine(o->Parent()).Then(LocalAffine(t.LocalPosition(), t.LocalRotation(), t.LocalScale()));
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
}

Vec3 Transform::Position() const {
    const SceneObject* parent = owner_.Parent();
    if (!parent) return localPosition_;
    const Vec2 p = WorldAffine(parent).Apply(localPosition_.xy());
    // Depth is simply added up the chain, untouched by scale or rotation: a child at z 2 under a
    // parent at z 1 is at 3.
    return {p.x, p.y, parent->transform.Position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    const SceneObject* parent = owner_.Parent();
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    // Undoes the parent's map, so reading Position() gives `world` back up to rounding, provided
    // no scale up the chain is zero. Storing through SetLocalPosition also bumps the version.
    const Vec2 p = WorldAffine(parent).ApplyInverse(world.xy());
    SetLocalPosition({p.x, p.y, world.z - parent->transform.Position().z});
}

// A plain sum of angles, not wrapped: 350 under a parent at 20 reads 370. Scales, including
// negative ones, play no part.
float Transform::Rotation() const {
    float r = localRotation_;
    for (const SceneObject* o = owner_.Parent(); o; o = o->Parent()) r += o->transform.LocalRotation();
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    const SceneObject* parent = owner_.Parent();
    // Under a parent turned by 30, asking for 90 stores 60.
    SetLocalRotation(parent ? worldDegrees - parent->transform.Rotation() : worldDegrees);
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = owner_.Parent(); o; o = o->Parent()) {
        const Vec3 p = o->transform.LocalScale();
        // Multiplied axis by axis, ignoring any rotation between the levels.
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

// Starts from the owner itself, so its own rotation and scale apply, whereas Position() starts
// from the parent.
Vec2 Transform::TransformPoint(Vec2 local) const { return WorldAffine(&owner_).Apply(local); }

Vec2 Transform::InverseTransformPoint(Vec2 world) const { return WorldAffine(&owner_).ApplyInverse(world); }

}  // namespace engine
