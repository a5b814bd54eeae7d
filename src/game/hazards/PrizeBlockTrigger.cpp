// SPDX-License-Identifier: MIT
#include "game/hazards/PrizeBlockTrigger.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/StepWait.h"

namespace game {

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void PrizeBlockTrigger::Start() {
    // Read once: moving the marker later changes nothing.
    prizePos = prizePosTransform->transform.Position();
}

void PrizeBlockTrigger::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    if (prizeSpawned || !other.Object().CompareTag("Player")) return;
    prizeSpawned = true;
    // Both first passes run here, the shake's first.
    StartRoutine(ShakeCor());
    StartRoutine(SpawnPrize());
    if (auto audio = AudioMaster::instance()) audio->PlayMario();
}

engine::Routine PrizeBlockTrigger::ShakeCor() {
    const engine::Ref<engine::SceneObject> block = Object().Parent()->SelfRef();
    const engine::Vec3 rest = block->transform.Position();
    engine::Random& random = GetEngine().GetRandom();
    for (int step = 1;; ++step) {
        co_await StepWait(GetEngine(), kShakeSeconds);
        // Each offset from where the block stood, never from the last one, so the block
        // cannot wander off. Drawn under reduced motion too, so the level's random numbers
        // stay the same either way.
        const float dy = random.Range(-kShakeHeight, kShakeHeight);
        if (!GameSettings::ReducedMotion()) block->transform.SetPosition(rest + engine::Vec3{0, dy, 0});
        if (step == kShakeSteps) {
            block->transform.SetPosition(rest);
            // The prize is carried by the block. One that came to rest while the block stood
            // off its place has moved with it, and goes back onto the marker.
            if (prizeAtRest) prize->transform.SetPosition(prizePos);
            co_return;
        }
    }
}

engine::Routine PrizeBlockTrigger::SpawnPrize() {
    prize = GetEngine().Instantiate(prizePrefab, transform().Position(), 0, &Object());
    prize->transform.SetLocalScale({kPrizeScale, kPrizeScale, 1});
    // The approach slows as it nears the marker: a tenth of what is left, every step.
    while (Distance(prize->transform.Position(), prizePos) > kRestDistance) {
        co_await StepWait(GetEngine(), kRiseSeconds);
        const engine::Vec3 at = prize->transform.Position();
        prize->transform.SetPosition(at + (prizePos - at) * kRiseShare);
    }
    prize->transform.SetPosition(prizePos);
    prizeAtRest = true;
    prize->GetComponent<engine::BoxCollider2D>()->enabled = true;
}

void PrizeBlockTrigger::Register(engine::Registry& registry) {
    registry.Add<PrizeBlockTrigger>("PrizeBlockTrigger")
        .RequiresComponent<engine::BoxCollider2D>()
        .RequiresComponentOnParent<engine::BoxCollider2D>()
        .Field("prizePosTransform", &PrizeBlockTrigger::prizePosTransform, engine::Required)
        .Field("prizePrefab", &PrizeBlockTrigger::prizePrefab, engine::Required);
}

}  // namespace game
