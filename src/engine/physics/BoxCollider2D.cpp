// SPDX-License-Identifier: MIT
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/TransformStamp.h"

namespace engine {

namespace {

// Box2D welds polygon points closer than half its linear slop and would then fall back
// to a 2 m box; a degenerate box is widened to this instead.
constexpr float kMinHalfExtent = 0.005f;

Vec2 ApplyLocal(const Transform& t, Vec2 p) {
    const Vec3 s = t.LocalScale();
    const float r = t.LocalRotation() * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    const float x = p.x * s.x, y = p.y * s.y;
    const Vec3 o = t.LocalPosition();
    return {cs * x - sn * y + o.x, sn * x + cs * y + o.y};
}

Vec2 Scaled(Vec2 p, Vec3 s) { return {p.x * s.x, p.y * s.y}; }

Vec2 AtLeast(Vec2 half, Vec2 fallback) {
    const float len = half.Length();
    if (len >= kMinHalfExtent) return half;
    return (len > 0 ? half * (1.0f / len) : fallback) * kMinHalfExtent;
}

std::array<Vec2, 4> WidenDegenerate(const std::array<Vec2, 4>& c) {
    const Vec2 center = (c[0] + c[2]) * 0.5f;
    const Vec2 u = AtLeast((c[1] - c[0]) * 0.5f, {1, 0});
    const Vec2 v = AtLeast((c[3] - c[0]) * 0.5f, {0, 1});
    return {center - u - v, center + u - v, center + u + v, center - u + v};
}

// A box moving along a row of boxes catches on the seams between them (Box2D's "ghost
// collisions": a walking character stopped dead at a tile edge). Solid boxes of bodies
// therefore get their corners cut by a hair, which lets them slide over a seam.
constexpr float kCornerBevel = 0.02f;

struct ShapePoints {
    std::array<b2Vec2, 8> p;
    int count = 0;
};

ShapePoints ToBox2D(const std::array<Vec2, 4>& c, bool bevel) {
    ShapePoints s;
    if (!bevel) {
        for (const Vec2& v : c) s.p[s.count++] = b2Vec2(v.x, v.y);
        return s;
    }
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 prev = c[(i + 3) % 4], here = c[i], next = c[(i + 1) % 4];
        const Vec2 toPrev = prev - here, toNext = next - here;
        const float lp = toPrev.Length(), ln = toNext.Length();
        const float cut = std::min({kCornerBevel, lp * 0.25f, ln * 0.25f});
        if (lp <= 0 || ln <= 0 || cut <= 0) return ToBox2D(c, false);
        const Vec2 a = here + toPrev * (cut / lp), b = here + toNext * (cut / ln);
        s.p[s.count++] = b2Vec2(a.x, a.y);
        s.p[s.count++] = b2Vec2(b.x, b.y);
    }
    return s;
}

}  // namespace

Ref<Body2D> BoxCollider2D::AttachedBody() const { return Object().GetComponentInParent<Body2D>(); }

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) {
    Sync();
    return fixture_ && fixture_->TestPoint({worldPoint.x, worldPoint.y});
}

void BoxCollider2D::Awake() { PhysicsWorld::Of(GetEngine()).Register(*this); }

void BoxCollider2D::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

void BoxCollider2D::Sync() {
    if (!world_) return;
    const bool active = IsAlive() && enabled && Object().ActiveInHierarchy();
    if (!active) {
        if (fixture_) DestroyFixture();
        DestroyOwnBody();
        return;
    }
    const std::uint64_t stamp = TransformStamp(Object());
    const bool moved = stamp != stamp_;
    stamp_ = stamp;
    if (moved || !resolved_ || topology_ != world_->topology_) ResolveOwner();

    b2Body* carrier = CarrierBody();
    if (!owner_ && moved) {
        const Vec3 p = transform().Position();
        carrier->SetTransform({p.x, p.y}, transform().Rotation() * kDegToRad);
    }
    // Switching between trigger and solid rebuilds the fixture, so that Box2D ends the
    // contacts of the old kind (and the trigger side hears the exit) and starts new ones.
    if (fixture_ && (fixture_->GetBody() != carrier || isTrigger != applied_.trigger)) DestroyFixture();
    if (!fixture_) {
        CreateFixture(carrier, CornersInCarrier());
        return;
    }
    if (moved || size != applied_.size || offset != applied_.offset) {
        const std::array<Vec2, 4> corners = CornersInCarrier();
        if (corners != applied_.corners) ReshapeFixture(corners);
        applied_.size = size;
        applied_.offset = offset;
    }
    if (friction != applied_.friction) {
        fixture_->SetFriction(friction);
        for (b2ContactEdge* e = carrier->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_) e->contact->ResetFriction();
        applied_.friction = friction;
    }
}

void BoxCollider2D::ResolveOwner() {
    resolved_ = true;
    topology_ = world_->topology_;
    Ref<Body2D> found = Object().GetComponentInParent<Body2D>();
    Body2D* body = found ? found.Get() : nullptr;
    // A body listed after this collider on the same object may not have had its
    // creation step yet; it joins the world now and its own step finds it there.
    if (body && !body->world_) world_->Register(*body);
    if (body && !body->body_) body = nullptr;
    if (body != owner_) {
        if (fixture_) DestroyFixture();
        SetOwner(body);
    }
    if (owner_) DestroyOwnBody();
}

b2Body* BoxCollider2D::CarrierBody() {
    if (owner_) return owner_->body_;
    if (!ownBody_) {
        const Vec3 p = transform().Position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = transform().Rotation() * kDegToRad;
        ownBody_ = world_->world_->CreateBody(&def);
    }
    return ownBody_;
}

std::array<Vec2, 4> BoxCollider2D::CornersInCarrier() const {
    const Vec2 h = size * 0.5f;
    std::array<Vec2, 4> c = {offset + Vec2(-h.x, -h.y), offset + Vec2(h.x, -h.y), offset + Vec2(h.x, h.y),
                             offset + Vec2(-h.x, h.y)};
    // Up the chain to the body's object, in local terms only, so that the body's own
    // motion never changes the numbers; then that object's world scale.
    const SceneObject* carrierObject = owner_ ? &owner_->Object() : &Object();
    for (const SceneObject* o = &Object(); o && o != carrierObject; o = o->Parent())
        for (Vec2& p : c) p = ApplyLocal(o->transform, p);
    const Vec3 scale = carrierObject->transform.LossyScale();
    for (Vec2& p : c) p = Scaled(p, scale);
    return WidenDegenerate(c);
}

void BoxCollider2D::CreateFixture(b2Body* carrier, const std::array<Vec2, 4>& corners) {
    const ShapePoints points = ToBox2D(corners, owner_ && !isTrigger);
    b2PolygonShape shape;
    shape.Set(points.p.data(), points.count);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = isTrigger;
    def.density = isTrigger ? 0.0f : 1.0f;  // triggers do not move the centre of mass
    def.friction = friction;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = carrier->CreateFixture(&def);
    applied_ = {isTrigger, friction, corners, size, offset};
    if (owner_) owner_->ApplyMass();
}

void BoxCollider2D::ReshapeFixture(const std::array<Vec2, 4>& corners) {
    // In place, so that contacts (and triggers' overlaps) carry on without an exit.
    const ShapePoints points = ToBox2D(corners, owner_ && !isTrigger);
    static_cast<b2PolygonShape*>(fixture_->GetShape())->Set(points.p.data(), points.count);
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
    applied_.corners = corners;
    if (owner_) owner_->ApplyMass();
}

void BoxCollider2D::DestroyFixture() {
    if (!fixture_) return;
    b2Body* body = fixture_->GetBody();
    body->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (owner_ && owner_->body_ == body) owner_->ApplyMass();
}

void BoxCollider2D::DestroyOwnBody() {
    if (!ownBody_) return;
    if (fixture_ && fixture_->GetBody() == ownBody_) DestroyFixture();
    world_->world_->DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void BoxCollider2D::SetOwner(Body2D* body) {
    if (owner_) std::erase(owner_->colliders_, this);
    owner_ = body;
    if (owner_) owner_->colliders_.push_back(this);
}

void BoxCollider2D::Detach() {
    world_ = nullptr;
    SetOwner(nullptr);
    ownBody_ = nullptr;
    fixture_ = nullptr;
    resolved_ = false;
}

}  // namespace engine
