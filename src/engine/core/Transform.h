// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation about z (degrees) and scale of a scene object, relative to its
// parent ("local") or to the world. World values are derived from the parent chain on
// every read, so a moved parent is seen at once by every descendant.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;              // world
    void SetPosition(Vec3 world);
    float Rotation() const;             // world rotation about z, degrees
    void SetRotation(float worldDegrees);
    // Rotation as Euler angles; a 2D world only keeps the z angle.
    void SetEulerAngles(Vec3 degrees) { SetRotation(degrees.z); }
    Vec3 LossyScale() const;            // product of the scales up the chain

    Vec2 TransformPoint(Vec2 local) const;        // local point -> world
    Vec2 InverseTransformPoint(Vec2 world) const; // world point -> local

    // Bumped on every write to this transform; lets caches (physics bodies) notice
    // that game code moved the object.
    unsigned long long Version() const { return version_; }

private:
    SceneObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    unsigned long long version_ = 0;
};

}  // namespace engine
