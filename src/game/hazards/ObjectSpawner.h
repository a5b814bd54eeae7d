#pragma once
#include "engine/content/Prepared.h"
#include "engine/core/Component.h"

namespace game {

// Makes a copy of `objPrefab` every `timeOut` seconds of game time, the first one
// `timeOut` after its first frame: at the spawner's world position, or, with `random`, at
// a whole-unit horizontal offset from -8 to 7. The copy is a root of the scene, unturned,
// and gets a small downward push on its body. With `onlyOnce` the spawner's object goes
// after the first copy. Copies live on by themselves; the spawner forgets them.
class ObjectSpawner : public engine::Component {
public:
    // --- per-object settings -----------------------------------------------------
    engine::TemplateRef objPrefab;  // its root carries a Body2D
    float timeOut = 2;
    bool onlyOnce = false;
    bool random = true;

    // Game time of the last spawn (of the first frame, before any). Kept as the engine's
    // double, so that the interval is measured in the clock's own precision however long
    // the level has been running.
    double lastSpawnTime = 0;

    void Start() override;
    void Update() override;

private:
    void Spawn();
};

}  // namespace game
