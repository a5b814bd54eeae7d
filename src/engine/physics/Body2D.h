// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
class BoxCollider2D;

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr EnumName<BodyType> values[] = {
        {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
};

// A 2D physics body on a scene object. The colliders of the object and of its
// descendants (down to the next body) are its shapes. The body writes the object's
// world position and rotation after every physics step; moving the object from game
// code (a teleport, a shaking block) moves the body before the next step.
//
// The settings are plain fields, as the content sets them; a change made at run time
// takes effect at the next call on this body or the next physics step, whichever
// comes first.
class Body2D final : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    // Dynamic bodies only; 0 or less counts as 1. The value stays as set; the solver is
    // given SolverMass(mass), see there.
    float mass = 1;
    float gravityScale = 1;
    // Freeze constraints, switchable at run time. A frozen axis holds the position the
    // body had when it was frozen (or last moved by game code); the other axis stays free.
    bool freezeRotation = false;
    bool freezePositionX = false;
    bool freezePositionY = false;

    // The mass Box2D is given for a body of `mass`. Box2D's contact solver copes with mass
    // ratios of about ten between touching bodies; far beyond that a heavy body dropped on
    // a light one passes through it, and a light one cannot push a heavy one at all. So
    // masses up to 4 are given as they are, and above that the solver mass grows with the
    // logarithm of the mass, up to 10 at 10,000,000, and stays there: a heavier body is
    // never the lighter one to the solver, and none is more than ten times as heavy as a
    // body of mass 1. Impulses and forces are scaled to match, so that they still change
    // the velocity by impulse / mass.
    static float SolverMass(float mass);

    // Creation order in the physics world (0 before the body joins it).
    std::uint64_t Id() const { return id_; }
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    void SetAngularVelocity(float degreesPerSecond);
    // The body's own position and rotation (degrees), after any move of its object.
    Vec2 Position();
    float Rotation();

    // A force acting during the next physics step (gravity-like: scaled by the step).
    void AddForce(Vec2 force);
    // An impulse applied now: the velocity changes by impulse / mass at once (`mass` as set,
    // whatever the solver is given).
    void AddImpulse(Vec2 impulse);
    // Moves the body at the next physics step so that its x lands on target.x, while
    // its vertical motion (gravity, a jump, a landing) carries on, shifted by
    // target.y - y. Collisions still stop it: a wall is not walked through. The body's
    // own horizontal velocity is kept for later steps. The last request before a step wins.
    // Where the body is heading: the target of a move requested since the last physics
    // step, else its position. A walk that adds its frame's step to this keeps its speed
    // when several short frames fall between two physics steps.
    Vec2 PendingPosition();
    void MovePosition(Vec2 target);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class BoxCollider2D;

    // The settings the Box2D body was last given, to spot changes of the fields.
    struct Applied {
        bool active = true;
        BodyType type = BodyType::Dynamic;
        float mass = 1;
        float gravityScale = 1;
        bool freezeRotation = false;
        bool freezeX = false;
        bool freezeY = false;
    };

    void CreateBody(PhysicsWorld& world);
    void DestroyBody();
    // Applies changed settings and a move of the object made by game code.
    void Sync();
    void ApplyMass();
    // Solver mass over mass: what turns an impulse or force meant for `mass` into Box2D's.
    float SolverScale() const;
    void RebuildFreezeJoint();
    void BeginMove(float dt);
    void EndMove();
    // Writes the body's pose into the object; true when it changed.
    bool WriteTransform();
    void RememberTransform();

    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;  // where the world lists it
    std::vector<BoxCollider2D*> colliders_;  // the colliders it carries
    b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;
    std::uint64_t id_ = 0;
    Applied applied_;
    std::uint64_t stamp_ = 0;  // TransformStamp of the object as last written or read
    bool massDirty_ = false;
    bool hasMove_ = false;
    Vec2 moveTarget_;
    bool moving_ = false;  // the current step carries a requested move
    float ownVx_ = 0;
    float moveVy_ = 0;
    Vec2 writtenPosition_;
    float writtenAngle_ = 0;
};

}  // namespace engine
