// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Engine;
class SceneObject;
class Body2D;
class BoxCollider2D;
class ContactListener;

// The 2D physics of one engine, on Box2D. Create it right after the engine (it plugs
// itself into the frame) and destroy it before the engine; every Body2D and
// BoxCollider2D created meanwhile registers with it.
//
// Each fixed step (after every component's FixedUpdate): settings and moves made by
// game code are applied, the world steps, bodies write their objects' transforms,
// then the trigger events of the step are delivered.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of `engine`; throws std::logic_error when it has none.
    static PhysicsWorld& Of(Engine& engine);

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);

    // --- queries (they see every change made so far in the frame) ---------------------
    // The first solid collider on the layers of `layerMask` along the ray; trigger
    // colliders are ignored. A ray that starts inside such a collider hits it at its
    // origin, distance 0. On a miss: no collider, point (0, 0).
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                       std::uint32_t layerMask = kAllLayers);
    // A ray in 3D (from a camera) against the colliders at their objects' world z,
    // triggers included: the first collider whose plane the ray crosses inside its box,
    // within `distance`. Ties go to the collider created last.
    RaycastHit GetRayIntersection(Vec3 origin, Vec3 direction, float distance,
                                  std::uint32_t layerMask = kAllLayers);
    // Every collider (triggers included) under a world point, topmost first: lowest
    // world z first (nearest to a camera looking along +z), then the one created last.
    std::vector<Ref<BoxCollider2D>> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kAllLayers);
    // The topmost of them (the pointer hit test); empty when none.
    Ref<BoxCollider2D> OverlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);

    void OnPhysicsStep(Engine& engine, float dt) override;

private:
    friend class Body2D;
    friend class BoxCollider2D;
    friend class ContactListener;

    struct TriggerEvent {
        bool enter = false;
        // `a` is the trigger side (the earlier created one when both are triggers).
        std::shared_ptr<BoxCollider2D> a, b;
        // The objects of the bodies they belong to, when those differ from their own.
        std::shared_ptr<SceneObject> aBody, bBody;
    };

    void Register(Body2D& b);
    void Unregister(Body2D& b);
    void Register(BoxCollider2D& c);
    void Unregister(BoxCollider2D& c);
    // Closes the holes left in the lists; every pass over them comes after it.
    void Compact();
    std::uint64_t NextId() { return ++lastId_; }

    // Brings Box2D in line with everything game code changed since the last call.
    void SyncAll();
    void WriteTransforms();
    void DeliverTriggerEvents();
    void OnContact(b2Fixture* fa, b2Fixture* fb, bool begin);
    static void Notify(SceneObject* receiver, BoxCollider2D& other, bool enter);
    b2Body* Anchor();
    float ReachToBounds(Vec2 origin) const;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    b2Body* anchor_ = nullptr;  // fixture-less static body that freeze joints hold on to
    // Registration order; null where one left since the last Compact.
    std::vector<Body2D*> bodies_;
    std::vector<BoxCollider2D*> colliders_;
    size_t holes_ = 0;
    std::vector<TriggerEvent> pending_;
    std::uint64_t lastId_ = 0;
    // Bumped whenever a body comes or goes: colliders then look up their owner again.
    std::uint64_t topology_ = 1;
};

}  // namespace engine
