// SPDX-License-Identifier: MIT
#include "game/hazards/ObjectSpawner.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

namespace {
// Offsets are whole units from -8 up to, not including, 8.
constexpr int kMinOffset = -8;
constexpr int kMaxOffset = 8;
// The push each copy gets, as a force over one physics step.
constexpr engine::Vec2 kPush{0, -1};
}  // namespace

// Counting starts here rather than at 0, so a spawner that starts late still waits a full timeOut.
void ObjectSpawner::Start() { lastSpawnTime = GetEngine().GetTime().time; }

void ObjectSpawner::Update() {
    const double since = GetEngine().GetTime().time - lastSpawnTime;
    // With timeOut 2 and warnFor 1, the warning comes once more than 1 second has passed. `drawn`
    // keeps it to one warning per copy.
    if (warning && !drawn && since > timeOut - warnFor) Warn();
    // Repeated each frame, because the spawner or what lies below may have moved.
    if (warningObj) PlaceWarning();
    // Comes after Warn, so a single long frame that passes both times still draws one offset and
    // uses it for both.
    if (since > timeOut) Spawn();
}

void ObjectSpawner::Warn() {
    engine::Engine& engine = GetEngine();
    offset = random ? engine.GetRandom().Range(kMinOffset, kMaxOffset) : 0;
    drawn = true;
    warningObj = engine.Instantiate(warning, DropPoint(), 0);
    PlaceWarning();
}

engine::Vec3 ObjectSpawner::DropPoint() const {
    return transform().Position() + engine::Vec3{static_cast<float>(offset), 0, 0};
}

void ObjectSpawner::PlaceWarning() {
    const engine::Vec3 from = DropPoint();
    const engine::RaycastHit hit = engine::PhysicsWorld::Of(GetEngine()).Raycast({from.x, from.y}, {0, -1});
    // With nothing below, the warning is hidden but kept, and it shows again once the ray hits
    // something.
    warningObj->SetActive(static_cast<bool>(hit));
    if (hit) warningObj->transform.SetPosition({hit.point.x, hit.point.y, warningObj->transform.Position().z});
}

void ObjectSpawner::Spawn() {
    engine::Engine& engine = GetEngine();
    // Counts from the actual spawn, so a copy made at 2.01 puts the next one after 4.01.
    lastSpawnTime = engine.GetTime().time;
    // An offset drawn by Warn is kept, so the copy falls where the warning stood.
    if (!drawn) offset = random ? engine.GetRandom().Range(kMinOffset, kMaxOffset) : 0;
    drawn = false;
    if (warningObj) engine.Destroy(*warningObj);
    // Cleared so that Update stops placing the old warning.
    warningObj.Reset();
    const engine::Vec3 at = DropPoint();
    const engine::Ref<engine::SceneObject> copy = engine.Instantiate(objPrefab, at, 0);
    copy->GetComponent<engine::Body2D>()->AddForce(kPush);
    if (onlyOnce) engine.Destroy(Object());
}

void ObjectSpawner::Register(engine::Registry& registry) {
    registry.Add<ObjectSpawner>("ObjectSpawner")
        .Field("objPrefab", &ObjectSpawner::objPrefab, engine::Required)
        .Field("timeOut", &ObjectSpawner::timeOut)
        .Field("onlyOnce", &ObjectSpawner::onlyOnce)
        .Field("random", &ObjectSpawner::random)
        .Field("warning", &ObjectSpawner::warning)
        .Field("warnFor", &ObjectSpawner::warnFor);
}

}  // namespace game
