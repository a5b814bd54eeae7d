// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Body2D;

// A box shape in the object's own frame (size and offset in local units, the object's
// world scale applied). It belongs to the nearest Body2D on its object or its
// ancestors and moves with it; without one it is a static part of the level.
// A trigger collider lets bodies through and reports enter and leave events instead.
//
// Like the body's settings, the fields (and Component::enabled) may be changed at run
// time; the change is seen at the next physics step or query.
class BoxCollider2D final : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isTrigger = false;
    // Sliding friction against other colliders (the pair uses the geometric mean), so 0
    // on either side makes the contact slippery: a character that must slide down walls
    // it walks against wants 0.
    float friction = 0.4f;

    // Creation order in the physics world (0 before the collider joins it); trigger
    // events and ties between equally near hits are ordered by it.
    std::uint64_t Id() const { return id_; }
    // The body this collider moves with; empty for a static collider.
    Ref<Body2D> AttachedBody() const;
    // True when the world point lies inside the collider as the physics sees it now.
    bool OverlapPoint(Vec2 worldPoint);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Body2D;

    // The shape as last given to Box2D, to spot changes.
    struct Applied {
        bool trigger = false;
        float friction = 0;
        std::array<Vec2, 4> corners{};  // in the frame of the Box2D body that carries it
        Vec2 size, offset;
    };

    // Brings the Box2D fixture in line with the fields, the object and its owner body.
    void Sync();
    void ResolveOwner();
    b2Body* CarrierBody();
    std::array<Vec2, 4> CornersInCarrier() const;
    void CreateFixture(b2Body* carrier, const std::array<Vec2, 4>& corners);
    void ReshapeFixture(const std::array<Vec2, 4>& corners);
    // Removes the fixture now; Box2D reports the end of its trigger contacts.
    void DestroyFixture();
    void DestroyOwnBody();
    void Detach();  // the world is going away
    // Moves it to another body's list of colliders (none: a static collider).
    void SetOwner(Body2D* body);

    PhysicsWorld* world_ = nullptr;
    size_t slot_ = 0;            // where the world lists it
    Body2D* owner_ = nullptr;    // the body it belongs to; null for a static collider
    b2Body* ownBody_ = nullptr;  // the static Box2D body of a collider without owner
    b2Fixture* fixture_ = nullptr;
    std::uint64_t id_ = 0;
    std::uint64_t stamp_ = 0;
    std::uint64_t topology_ = 0;  // the world's topology count when the owner was resolved
    bool resolved_ = false;
    Applied applied_;
};

}  // namespace engine
