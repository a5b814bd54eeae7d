// SPDX-License-Identifier: MIT
#include "engine/physics/RegisterPhysics.h"

#include "engine/content/Registry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

// Binds content keys to member pointers of the two component types, one chain of Field calls per
// type. The keys are separate strings, so renaming a member does not rename its key.
void RegisterPhysics(Registry& registry) {
    registry.Add<Body2D>("Body2D")
        .Field("bodyType", &Body2D::bodyType)
        .Field("mass", &Body2D::mass)
        .Field("gravityScale", &Body2D::gravityScale)
        .Field("freezeRotation", &Body2D::freezeRotation)
        .Field("freezePositionX", &Body2D::freezePositionX)
        .Field("freezePositionY", &Body2D::freezePositionY);
    // enabled is inherited, so its member pointer has type bool Component::*; its value type is
    // spelled out, unlike the others.
    registry.Add<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field("isTrigger", &BoxCollider2D::isTrigger)
        .Field("friction", &BoxCollider2D::friction)
        // A prize's collider starts switched off in its template.
        .Field<bool>("enabled", &BoxCollider2D::enabled);
}

}  // namespace engine
