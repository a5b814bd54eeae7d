// SPDX-License-Identifier: MIT
#include "engine/physics/internal/ContactListener.h"

#include <cmath>

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Passes both fixtures of a contact on with a begin or end flag; the world drops pairs without a
// sensor and queues the rest.
void ContactListener::BeginContact(b2Contact* contact) {
    world_.OnContact(contact->GetFixtureA(), contact->GetFixtureB(), true);
}

void ContactListener::EndContact(b2Contact* contact) {
    world_.OnContact(contact->GetFixtureA(), contact->GetFixtureB(), false);
}

void ContactListener::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // SetFriction lasts across steps, so other contacts need the reset. Normal (0.8, 0.6) gives 0;
    // equal components keep friction.
    if (std::fabs(manifold.normal.x) > std::fabs(manifold.normal.y)) contact->SetFriction(0);
    else contact->ResetFriction();
}

}  // namespace engine
