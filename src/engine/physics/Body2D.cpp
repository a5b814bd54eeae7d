// SPDX-License-Identifier: MIT
#include "engine/physics/Body2D.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/TransformStamp.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 1.0f / kDegToRad;

// The solver mass: exact up to kExactUpTo, then logarithmic up to kSolverMax at kHeaviest.
constexpr float kExactUpTo = 4;
constexpr float kHeaviest = 10000000;
constexpr float kSolverMax = 10;

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

// --- game-facing calls ------------------------------------------------------------------

Vec2 Body2D::Velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::SetVelocity(Vec2 v) {
    Sync();
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
    Sync();
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Body2D::Position() {
    Sync();
    if (!body_) return transform().Position().xy();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Body2D::Rotation() {
    Sync();
    return body_ ? body_->GetAngle() * kRadToDeg : transform().Rotation();
}

void Body2D::AddForce(Vec2 force) {
    Sync();
    // Box2D keeps the force until the end of the next step.
    const float k = SolverScale();
    if (body_) body_->ApplyForceToCenter({force.x * k, force.y * k}, true);
}

void Body2D::AddImpulse(Vec2 impulse) {
    Sync();
    const float k = SolverScale();
    if (body_) body_->ApplyLinearImpulseToCenter({impulse.x * k, impulse.y * k}, true);
}

Vec2 Body2D::PendingPosition() {
    Sync();
    return hasMove_ ? moveTarget_ : Position();
}

void Body2D::MovePosition(Vec2 target) {
    Sync();
    hasMove_ = true;
    moveTarget_ = target;
}

// --- lifetime ---------------------------------------------------------------------------

void Body2D::Awake() { PhysicsWorld::Of(GetEngine()).Register(*this); }

void Body2D::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

void Body2D::CreateBody(PhysicsWorld& world) {
    world_ = &world;
    id_ = world.NextId();
    const Vec3 p = transform().Position();
    b2BodyDef def;
    def.type = ToBox2D(bodyType);
    def.position.Set(p.x, p.y);
    def.angle = transform().Rotation() * kDegToRad;
    def.gravityScale = gravityScale;
    def.fixedRotation = freezeRotation;
    def.enabled = enabled && Object().ActiveInHierarchy();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world.world_->CreateBody(&def);
    applied_ = {def.enabled, bodyType, mass, gravityScale, freezeRotation, false, false};
    RememberTransform();
    ApplyMass();
    RebuildFreezeJoint();
}

void Body2D::DestroyBody() {
    // Box2D frees the joint with the body.
    if (body_ && world_->world_) world_->world_->DestroyBody(body_);
    body_ = nullptr;
    freezeJoint_ = nullptr;
}

// --- keeping Box2D in step with the fields and the object ---------------------------------

void Body2D::Sync() {
    if (!body_) return;
    bool rebuildJoint = false;
    const bool active = IsAlive() && enabled && Object().ActiveInHierarchy();
    if (active != applied_.active) {
        body_->SetEnabled(active);
        applied_.active = active;
        rebuildJoint = true;
    }
    if (bodyType != applied_.type) {
        body_->SetType(ToBox2D(bodyType));
        applied_.type = bodyType;
        massDirty_ = rebuildJoint = true;
    }
    if (gravityScale != applied_.gravityScale) {
        body_->SetGravityScale(gravityScale);
        applied_.gravityScale = gravityScale;
    }
    if (freezeRotation != applied_.freezeRotation) {
        body_->SetFixedRotation(freezeRotation);  // resets Box2D's own mass: ours goes back on below
        applied_.freezeRotation = freezeRotation;
        massDirty_ = rebuildJoint = true;
    }
    if (freezePositionX != applied_.freezeX || freezePositionY != applied_.freezeY) rebuildJoint = true;
    if (mass != applied_.mass) massDirty_ = true;

    const std::uint64_t stamp = TransformStamp(Object());
    if (stamp != stamp_) {
        // Game code moved the object (or an ancestor): the body follows, velocity kept.
        const Vec3 p = transform().Position();
        body_->SetTransform({p.x, p.y}, transform().Rotation() * kDegToRad);
        body_->SetAwake(true);
        RememberTransform();
        hasMove_ = false;     // a move requested before the jump aims at where it was
        rebuildJoint = true;  // a frozen axis holds the new position
    }
    if (massDirty_) ApplyMass();
    if (rebuildJoint) RebuildFreezeJoint();
}

float Body2D::SolverMass(float mass) {
    const float m = mass > 0 ? mass : 1.0f;
    if (m <= kExactUpTo) return m;
    if (m >= kHeaviest) return kSolverMax;
    return kExactUpTo + (kSolverMax - kExactUpTo) * std::log(m / kExactUpTo) / std::log(kHeaviest / kExactUpTo);
}

float Body2D::SolverScale() const {
    const float m = mass > 0 ? mass : 1.0f;
    return SolverMass(m) / m;
}

void Body2D::ApplyMass() {
    massDirty_ = false;
    applied_.mass = mass;
    if (body_->GetType() != b2_dynamicBody) return;
    // The mass is the body's setting; the shapes only give the centre and how it spreads.
    float area = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        area += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    const float m = SolverMass(mass);
    b2MassData data;
    data.mass = m;
    data.center = area > 0 ? (1.0f / area) * center : b2Vec2(0, 0);
    data.I = area > 0 ? inertia * (m / area) : 0.0f;  // about the body origin, as Box2D wants it
    body_->SetMassData(&data);
}

void Body2D::RebuildFreezeJoint() {
    b2World& w = *world_->world_;
    if (freezeJoint_) w.DestroyJoint(freezeJoint_);
    freezeJoint_ = nullptr;
    applied_.freezeX = freezePositionX;
    applied_.freezeY = freezePositionY;
    if (!applied_.active || body_->GetType() != b2_dynamicBody || (!freezePositionX && !freezePositionY)) return;

    b2Vec2 v = body_->GetLinearVelocity();
    if (freezePositionX) v.x = 0;
    if (freezePositionY) v.y = 0;
    body_->SetLinearVelocity(v);

    b2Body* anchor = world_->Anchor();
    const b2Vec2 at = body_->GetPosition();
    const b2Vec2 freeAxis = freezePositionY ? b2Vec2(1, 0) : b2Vec2(0, 1);
    if (freezePositionX && freezePositionY) {
        b2RevoluteJointDef def;  // holds the point, turning stays as the rotation flag says
        def.Initialize(anchor, body_, at);
        freezeJoint_ = w.CreateJoint(&def);
    } else if (freezeRotation) {
        b2PrismaticJointDef def;  // one free axis, no turning: holds the other axis exactly
        def.Initialize(anchor, body_, at, freeAxis);
        freezeJoint_ = w.CreateJoint(&def);
    } else {
        b2WheelJointDef def;  // one free axis, free turning; stiffness 0 means no spring
        def.Initialize(anchor, body_, at, freeAxis);
        freezeJoint_ = w.CreateJoint(&def);
    }
}

// --- the requested move ----------------------------------------------------------------

void Body2D::BeginMove(float dt) {
    if (!hasMove_ || !body_) return;
    hasMove_ = false;
    if (!applied_.active) return;
    if (body_->GetType() == b2_staticBody) {
        body_->SetTransform({moveTarget_.x, moveTarget_.y}, body_->GetAngle());
        return;
    }
    // A velocity that lands x on the target in this step, on top of the body's own
    // vertical motion; the solver still stops it at walls.
    const b2Vec2 p = body_->GetPosition();
    const b2Vec2 own = body_->GetLinearVelocity();
    ownVx_ = own.x;
    moveVy_ = (moveTarget_.y - p.y) / dt;
    body_->SetLinearVelocity({(moveTarget_.x - p.x) / dt, own.y + moveVy_});
    body_->SetAwake(true);
    moving_ = true;
}

void Body2D::EndMove() {
    if (!moving_) return;
    moving_ = false;
    const b2Vec2 v = body_->GetLinearVelocity();
    body_->SetLinearVelocity({ownVx_, v.y - moveVy_});
}

// --- body -> object ---------------------------------------------------------------------

bool Body2D::WriteTransform() {
    if (!body_ || !applied_.active || body_->GetType() == b2_staticBody) return false;
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    if (p.x == writtenPosition_.x && p.y == writtenPosition_.y && angle == writtenAngle_) return false;
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.Position().z});
    t.SetRotation(angle * kRadToDeg);
    writtenPosition_ = {p.x, p.y};
    writtenAngle_ = angle;
    return true;
}

void Body2D::RememberTransform() {
    stamp_ = TransformStamp(Object());
    const b2Vec2 p = body_->GetPosition();
    writtenPosition_ = {p.x, p.y};
    writtenAngle_ = body_->GetAngle();
}

}  // namespace engine
