// SPDX-License-Identifier: MIT
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/internal/TransformStamp.h"
#include "engine/physics/internal/ContactListener.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The fixture's user data is read back as the collider pointer; callers test it for null before
// use.
BoxCollider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<BoxCollider2D*>(f->GetUserData().pointer); }

// The range test comes before the shift, which is undefined for a negative count or one of 32 and
// more. A layer outside 0 to 31 therefore matches no mask, not even kAllLayers; layer 3 tests bit
// value 8.
bool OnLayers(const BoxCollider2D& c, std::uint32_t mask) {
    const int layer = c.Object().layer;
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Needs a collider already owned by a shared_ptr, since shared_from_this has nothing to share
// otherwise.
std::shared_ptr<BoxCollider2D> Shared(BoxCollider2D& c) {
    return std::static_pointer_cast<BoxCollider2D>(c.shared_from_this());
}

int Depth(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// The colliders on the mask whose box holds `point` (solid ones only if asked).
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(Vec2 point, std::uint32_t mask, bool solidOnly) : point_(point.x, point.y), mask_(mask), solidOnly_(solidOnly) {}
    // Box2D reports fixtures by their enlarged tree boxes, so TestPoint makes the exact decision.
    // Returning true keeps the search going to collect overlapping colliders too.
    bool ReportFixture(b2Fixture* f) override {
        BoxCollider2D* c = ColliderOf(f);
        if (c && !(solidOnly_ && f->IsSensor()) && OnLayers(*c, mask_) && f->TestPoint(point_)) found.push_back(c);
        return true;
    }
    std::vector<BoxCollider2D*> found;

private:
    b2Vec2 point_;
    std::uint32_t mask_;
    bool solidOnly_;
};

// The nearest solid collider on the mask along a segment; equal distances go to the
// collider created first, so the answer does not depend on Box2D's tree.
class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(std::uint32_t mask) : mask_(mask) {}
    // The return value steers Box2D: -1 ignores this fixture and goes on, while returning the
    // fraction cuts the ray off at this hit so that farther shapes drop out.
    float ReportFixture(b2Fixture* f, const b2Vec2& at, const b2Vec2& facing, float along) override {
        BoxCollider2D* c = ColliderOf(f);
        if (!c || f->IsSensor() || !OnLayers(*c, mask_)) return -1;  // look through it
        if (!hit || along < fraction || (along == fraction && c->Id() < hit->Id())) {
            hit = c;
            point = at;
            normal = facing;
            fraction = along;
        }
        return along;
    }
    BoxCollider2D* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;

private:
    std::uint32_t mask_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : EngineSystem(SystemPhase::Simulation), engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<ContactListener>(*this)) {
    if (engine.FindSystem<PhysicsWorld>()) throw std::logic_error("this engine has a PhysicsWorld already");
    // Sleeping bodies skip contact updates, so a trigger switched on under a resting
    // crate would stay silent; a level has few enough bodies to keep them all awake.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(listener_.get());
    engine_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(this);
    world_->SetContactListener(nullptr);
    for (BoxCollider2D* c : colliders_)
        if (c) c->Detach();
    for (Body2D* b : bodies_) {
        if (!b) continue;
        b->body_ = nullptr;
        b->freezeJoint_ = nullptr;
        b->world_ = nullptr;
    }
    pending_.clear();
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.FindSystem<PhysicsWorld>()) return *w;
    throw std::logic_error(
        "no PhysicsWorld on this engine: create one (engine::PhysicsWorld physics(engine)) before "
        "building objects with a Body2D or BoxCollider2D");
}

Vec2 PhysicsWorld::Gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

// --- registration --------------------------------------------------------------------------

// Leaving is a hole in the list, filled in before the next pass over it (Compact): a
// scene's teardown lets go of each body and collider at a constant cost, where erasing
// from the list shifted all that came after.
void PhysicsWorld::Register(Body2D& b) {
    if (b.world_) return;
    b.CreateBody(*this);
    b.slot_ = bodies_.size();
    bodies_.push_back(&b);
    ++topology_;
}

void PhysicsWorld::Unregister(Body2D& b) {
    if (b.world_ != this) return;
    // Its colliders lose their fixtures first (their trigger contacts end and are
    // reported); they find their next owner at the next step.
    for (BoxCollider2D* c : std::vector<BoxCollider2D*>(b.colliders_)) {
        c->DestroyFixture();
        c->SetOwner(nullptr);
        c->resolved_ = false;
    }
    b.DestroyBody();
    b.world_ = nullptr;
    bodies_[b.slot_] = nullptr;
    ++holes_;
    ++topology_;
}

void PhysicsWorld::Register(BoxCollider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    c.id_ = NextId();
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    c.Sync();
}

void PhysicsWorld::Unregister(BoxCollider2D& c) {
    if (c.world_ != this) return;
    const size_t slot = c.slot_;
    c.DestroyFixture();
    c.DestroyOwnBody();
    c.Detach();
    colliders_[slot] = nullptr;
    ++holes_;
}

void PhysicsWorld::Compact() {
    if (holes_ == 0) return;
    holes_ = 0;
    std::erase(bodies_, nullptr);
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
}

b2Body* PhysicsWorld::Anchor() {
    // Built on first request and then kept; the b2World owns it and frees it with the rest.
    if (!anchor_) {
        b2BodyDef def;  // static, at the origin
        anchor_ = world_->CreateBody(&def);
    }
    return anchor_;
}

// --- the step ---------------------------------------------------------------------------

void PhysicsWorld::SyncAll() {
    Compact();
    // Index loops: a collider may register the body it belongs to while being synced.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]) bodies_[i]->Sync();
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]) colliders_[i]->Sync();
}

void PhysicsWorld::OnPhysicsStep(Engine&, float dt) {
    SyncAll();
    // The range loops here rely on BeginMove and EndMove not adding or removing bodies, which
    // would invalidate the iterators.
    for (Body2D* b : bodies_) b->BeginMove(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Body2D* b : bodies_) b->EndMove();
    WriteTransforms();
    // Comes after the transforms are written, so that handlers find the objects where this step
    // left them.
    DeliverTriggerEvents();
}

void PhysicsWorld::WriteTransforms() {
    // Parents before children: a body's write moves the objects below it, and a body
    // further down must have the last word on its own object.
    std::vector<std::pair<int, Body2D*>> order;
    order.reserve(bodies_.size());
    for (Body2D* b : bodies_) order.emplace_back(Depth(b->Object()), b);
    // A body on a root has depth 0 and one on its grandchild depth 2, so the root is written
    // first. Equal depths keep registration order.
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    bool any = false;
    for (auto& [depth, b] : order) any |= b->WriteTransform();
    if (!any) return;
    // Restamping marks the physics' own writes as already seen, so the next sync does not take
    // them for moves by game code. It covers bodies that wrote nothing as well, since one of them
    // may sit below an object that moved.
    for (auto& [depth, b] : order) b->stamp_ = TransformStamp(b->Object());
}

// --- trigger events ---------------------------------------------------------------------

void PhysicsWorld::OnContact(b2Fixture* fa, b2Fixture* fb, bool begin) {
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    BoxCollider2D* a = ColliderOf(fa);
    BoxCollider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // Makes `a` the trigger side whatever order Box2D gives. Solid 2 against trigger 5 yields a =
    // 5; triggers 7 and 3 yield a = 3.
    const bool aIsTriggerSide = fa->IsSensor() && (!fb->IsSensor() || a->id_ < b->id_);
    if (!aIsTriggerSide) std::swap(a, b);
    // Null when the collider sits on the body's own object, which would otherwise be notified
    // twice for one event.
    auto bodyObject = [](BoxCollider2D& c) -> std::shared_ptr<SceneObject> {
        if (!c.owner_ || &c.owner_->Object() == &c.Object()) return nullptr;
        return c.owner_->Object().shared_from_this();
    };
    // The body objects are captured now because owner_ may be cleared before delivery; the shared
    // pointers keep both sides in memory until then.
    pending_.push_back({begin, Shared(*a), Shared(*b), bodyObject(*a), bodyObject(*b)});
}

void PhysicsWorld::DeliverTriggerEvents() {
    if (pending_.empty()) return;
    // Events raised while these run (a handler destroying a collider) wait for the next step.
    std::vector<TriggerEvent> events = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers
    // can queue new events.
    pending_.clear();
    // Exits before enters, so that a collider moving from one trigger into another (or
    // re-homed to a new body) is seen leaving before it arrives; then by creation order.
    std::stable_sort(events.begin(), events.end(), [](const TriggerEvent& x, const TriggerEvent& y) {
        if (x.enter != y.enter) return !x.enter;
        if (x.a->id_ != y.a->id_) return x.a->id_ < y.a->id_;
        return x.b->id_ < y.b->id_;
    });
    for (const TriggerEvent& e : events) {
        // Each side hears about the other's collider: first the collider's own object, then its
        // body's object if that is a different one.
        Notify(&e.a->Object(), *e.b, e.enter);
        Notify(e.aBody.get(), *e.b, e.enter);
        Notify(&e.b->Object(), *e.a, e.enter);
        Notify(e.bBody.get(), *e.a, e.enter);
    }
}

void PhysicsWorld::Notify(SceneObject* receiver, BoxCollider2D& other, bool enter) {
    // An earlier handler in the same batch may have destroyed the receiver.
    if (!receiver || !receiver->IsAlive()) return;
    // Works on a copy, since a handler may add or remove components during the loop. The enabled
    // test is made just before each call, so a component switched off by an earlier handler is
    // skipped.
    const std::vector<std::shared_ptr<Component>> components = receiver->Components();
    for (const auto& c : components) {
        if (!c->IsActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
}

// --- queries ----------------------------------------------------------------------------

float PhysicsWorld::ReachToBounds(Vec2 origin) const {
    // An unlimited ray only needs to reach past the farthest shape; a short segment keeps
    // Box2D's fractions precise.
    float farthest = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // Disabled bodies are absent from Box2D's search tree, so no ray could hit them.
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
            const float dx = std::max(std::abs(box.lowerBound.x - origin.x), std::abs(box.upperBound.x - origin.x));
            const float dy = std::max(std::abs(box.lowerBound.y - origin.y), std::abs(box.upperBound.y - origin.y));
            // Takes the far edge on each axis: from (0, 0), a box spanning x 2 to 5 and y 0 to 1
            // gives 25 + 1 = 26, and so a reach of about 6.1 with the margin added below.
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    }
    return std::sqrt(farthest) + 1.0f;
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    SyncAll();
    RaycastHit hit;
    const float len = direction.Length();
    // Written as negated comparisons so that NaN is rejected along with a zero direction or a
    // negative distance.
    if (!(len > 0) || !(distance >= 0)) return hit;
    const Vec2 d = direction * (1.0f / len);

    // Box2D's ray cast reports no hit on a polygon the ray starts in, so that case is settled
    // first. Among several such colliders the one created first wins, and distance keeps its
    // default of 0.
    PointQuery inside(origin, layerMask, true);
    world_->QueryAABB(&inside, b2AABB{{origin.x, origin.y}, {origin.x, origin.y}});
    if (!inside.found.empty()) {
        BoxCollider2D* first = *std::min_element(inside.found.begin(), inside.found.end(),
                                                 [](auto* x, auto* y) { return x->id_ < y->id_; });
        hit.point = origin;
        hit.normal = d * -1.0f;
        hit.collider = Ref<BoxCollider2D>(Shared(*first));
        return hit;
    }

    // Turns an infinite distance into a finite segment. A distance of 0 ends on the next line,
    // because Box2D needs a ray of nonzero length.
    const float reach = std::min(distance, ReachToBounds(origin));
    if (!(reach > 0)) return hit;
    const b2Vec2 p1(origin.x, origin.y);
    const b2Vec2 p2(origin.x + d.x * reach, origin.y + d.y * reach);
    ClosestRay closest(layerMask);
    world_->RayCast(&closest, p1, p2);
    if (!closest.hit) return hit;
    hit.point = {closest.point.x, closest.point.y};
    hit.normal = {closest.normal.x, closest.normal.y};
    // The fraction refers to the shortened segment, not to `distance`: fraction 0.25 of a reach of
    // 8 is 2 world units.
    hit.distance = closest.fraction * reach;
    hit.collider = Ref<BoxCollider2D>(Shared(*closest.hit));
    return hit;
}

RaycastHit PhysicsWorld::GetRayIntersection(Vec3 origin, Vec3 direction, float distance, std::uint32_t layerMask) {
    SyncAll();
    RaycastHit hit;
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A ray almost parallel to the z planes has no usable crossing. The threshold is scaled by len
    // because direction is not normalised yet.
    if (!(len > 0) || !(distance >= 0) || std::abs(direction.z) < 1e-6f * len) return hit;
    const Vec3 d = direction * (1.0f / len);
    BoxCollider2D* best = nullptr;
    float bestT = 0;
    Vec2 bestPoint;
    for (BoxCollider2D* c : colliders_) {
        if (!c->fixture_ || !OnLayers(*c, layerMask)) continue;
        // Distance along the unit ray to the collider's plane: from z -10 to z 0 with d.z 0.8, t
        // is 12.5, and a d.x of 0.6 shifts the point by 7.5.
        const float t = (c->transform().Position().z - origin.z) / d.z;
        if (t < 0 || t > distance) continue;
        const Vec2 p{origin.x + d.x * t, origin.y + d.y * t};
        if (!c->fixture_->TestPoint({p.x, p.y})) continue;
        // Ties go to the higher id, the reverse of Raycast but the same as in OverlapPointAll.
        if (!best || t < bestT || (t == bestT && c->id_ > best->id_)) {
            best = c;
            bestT = t;
            bestPoint = p;
        }
    }
    if (!best) return hit;
    hit.point = bestPoint;
    hit.distance = bestT;
    hit.collider = Ref<BoxCollider2D>(Shared(*best));
    return hit;
}

std::vector<Ref<BoxCollider2D>> PhysicsWorld::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
    SyncAll();
    PointQuery query(point, layerMask, false);
    world_->QueryAABB(&query, b2AABB{{point.x, point.y}, {point.x, point.y}});
    std::vector<std::pair<float, BoxCollider2D*>> ranked;
    for (BoxCollider2D* c : query.found) ranked.emplace_back(c->transform().Position().z, c);
    std::sort(ranked.begin(), ranked.end(), [](auto& x, auto& y) {
        // Unique ids make this a total order, so the unstable sort still gives one result: z 0
        // with ids 4 and 9 and z -1 with id 2 come out as 2, 9, 4.
        return x.first != y.first ? x.first < y.first : x.second->id_ > y.second->id_;
    });
    std::vector<Ref<BoxCollider2D>> all;
    for (auto& [z, c] : ranked) all.emplace_back(Shared(*c));
    return all;
}

Ref<BoxCollider2D> PhysicsWorld::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    std::vector<Ref<BoxCollider2D>> all = OverlapPointAll(point, layerMask);
    return all.empty() ? Ref<BoxCollider2D>() : all.front();
}

}  // namespace engine
