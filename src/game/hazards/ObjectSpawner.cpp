#include "game/hazards/ObjectSpawner.h"

#include "engine/core/Engine.h"
#include "engine/physics/Body2D.h"

namespace game {

namespace {
// Offsets are whole units from -8 up to, not including, 8.
constexpr int kMinOffset = -8;
constexpr int kMaxOffset = 8;
// The push each copy gets, as a force over one physics step.
constexpr engine::Vec2 kPush{0, -1};
}  // namespace

void ObjectSpawner::Start() { lastSpawnTime = engine::Engine::Current().GetTime().time; }

void ObjectSpawner::Update() {
    if (engine::Engine::Current().GetTime().time - lastSpawnTime > timeOut) Spawn();
}

void ObjectSpawner::Spawn() {
    engine::Engine& engine = engine::Engine::Current();
    lastSpawnTime = engine.GetTime().time;
    engine::Vec3 at = transform().Position();
    if (random) at.x += static_cast<float>(engine.GetRandom().Range(kMinOffset, kMaxOffset));
    const engine::Ref<engine::SceneObject> copy = engine.Instantiate(objPrefab, at, 0);
    copy->GetComponent<engine::Body2D>()->AddForce(kPush);
    if (onlyOnce) engine.Destroy(Object());
}

}  // namespace game
