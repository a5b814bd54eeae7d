/*
 * Passes the begin and end of Box2D contacts to PhysicsWorld::OnContact, which drops pairs without
 * a sensor and queues the others.
 */
#include "engine/physics/internal/TriggerListener.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void TriggerListener::BeginContact(b2Contact* contact) {
    world_.OnContact(contact->GetFixtureA(), contact->GetFixtureB(), true);
}

void TriggerListener::EndContact(b2Contact* contact) {
    world_.OnContact(contact->GetFixtureA(), contact->GetFixtureB(), false);
}

}  // namespace engine
