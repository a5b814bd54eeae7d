// SPDX-License-Identifier: MIT
#pragma once
#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// The trigger of a prize block, on a child of the block. The first time the character
// touches it the block shakes, a copy of `prizePrefab` rises out of the trigger to the
// marker and its box collider switches on there, and the prize sound plays; after that
// the block is spent for the rest of the level.
//
// The prize is made a child of the trigger's object with a local scale of 30, so the
// trigger's object is scaled to 1/30 for a prize of its template's own size. As a child it
// shakes with the block while it rises; the rise is measured in the world, towards the
// marker, and wherever the shake leaves it the prize ends on the marker.
class PrizeBlockTrigger : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> prizePosTransform;  // where the prize comes to rest
    engine::TemplateRef prizePrefab;                     // carries a disabled BoxCollider2D

    // --- state ---------------------------------------------------------------------
    engine::Ref<engine::SceneObject> prize;  // empty until the hit
    bool prizeSpawned = false;
    engine::Vec3 prizePos;  // the marker's world position, read once before the first frame

    static constexpr int kShakeSteps = 20;
    static constexpr float kShakeSeconds = 0.01f;
    static constexpr float kShakeHeight = 0.1f;
    static constexpr float kRiseSeconds = 0.01f;
    static constexpr float kRiseShare = 0.1f;      // of the remaining way, every rise step
    static constexpr float kRestDistance = 0.11f;  // closer than this, the prize settles
    static constexpr float kPrizeScale = 30;

    void Start() override;
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

private:
    engine::Routine ShakeCor();
    engine::Routine SpawnPrize();

    bool prizeAtRest = false;
};

}  // namespace game
