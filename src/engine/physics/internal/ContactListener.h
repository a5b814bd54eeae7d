// SPDX-License-Identifier: MIT
#pragma once
#include <box2d/b2_world_callbacks.h>

namespace engine {

class PhysicsWorld;

// Box2D reports contacts while the world is locked (during a step, or synchronously
// when a fixture goes away); this hands trigger contacts to the world's buffer, and
// takes the friction off contacts against wall faces before they are solved.
class ContactListener final : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // A face steeper than 45 degrees is a wall: nothing grips it, so a crate pressed
    // against one still slides down it. Floors and slopes keep the pair's friction.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    PhysicsWorld& world_;
};

}  // namespace engine
