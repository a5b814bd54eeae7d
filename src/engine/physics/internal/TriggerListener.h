#pragma once
#include <box2d/b2_world_callbacks.h>

namespace engine {

class PhysicsWorld;

// Box2D reports contacts while the world is locked (during a step, or synchronously
// when a fixture goes away); this only hands trigger contacts to the world's buffer.
class TriggerListener final : public b2ContactListener {
public:
    explicit TriggerListener(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    PhysicsWorld& world_;
};

}  // namespace engine
