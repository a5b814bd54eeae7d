// SPDX-License-Identifier: MIT
#pragma once
#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// Makes a copy of `objPrefab` every `timeOut` seconds of game time, the first one
// `timeOut` after its first frame: at the spawner's world position, or, with `random`, at
// a whole-unit horizontal offset from -8 to 7. The copy is a root of the scene, unturned,
// and gets a small downward push on its body. With `onlyOnce` the spawner's object goes
// after the first copy. Copies live on by themselves; the spawner forgets them.
//
// With a `warning` template, the place of each copy is drawn `warnFor` seconds before it
// comes, and a copy of the warning stands from then on where the copy will land: on the
// first solid thing under the drop point (the floor, a crate, the character's head),
// following it as it changes. It goes when the copy is made.
class ObjectSpawner : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::TemplateRef objPrefab;  // its root carries a Body2D
    float timeOut = 2;
    bool onlyOnce = false;
    bool random = true;
    engine::TemplateRef warning;  // none: no warning, and the place is drawn at the drop
    float warnFor = 1;            // seconds of warning before each copy

    // Game time of the last spawn (of the first frame, before any). Kept as the engine's
    // double, so that the interval is measured in the clock's own precision however long
    // the level has been running.
    double lastSpawnTime = 0;

    void Start() override;
    void Update() override;

private:
    void Spawn();
    void Warn();
    // Puts the warning on what lies under the drop point.
    void PlaceWarning();
    engine::Vec3 DropPoint() const;

    bool drawn = false;  // the next copy's offset is drawn already
    int offset = 0;
    engine::Ref<engine::SceneObject> warningObj;
};

}  // namespace game
