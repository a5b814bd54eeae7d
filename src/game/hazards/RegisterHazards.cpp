#include "game/hazards/RegisterHazards.h"

#include "engine/content/Registry.h"
#include "game/hazards/Boater.h"
#include "game/hazards/ObjectSpawner.h"
#include "game/hazards/OutOfLevelRemover.h"
#include "game/hazards/Rotator.h"

namespace game {

void RegisterHazards(engine::Registry& registry) {
    // Moving props and the spawner. The spawner's template must carry a Body2D on its root
    // (the push); its copies carry an OutOfLevelRemover to go again.
    registry.Add<Boater>("Boater")
        .Field("minValue", &Boater::minValue)
        .Field("maxValue", &Boater::maxValue)
        .Field("speed", &Boater::speed);
    registry.Add<Rotator>("Rotator").Field("speed", &Rotator::speed);
    registry.Add<ObjectSpawner>("ObjectSpawner")
        .Field("objPrefab", &ObjectSpawner::objPrefab, engine::Required)
        .Field("timeOut", &ObjectSpawner::timeOut)
        .Field("onlyOnce", &ObjectSpawner::onlyOnce)
        .Field("random", &ObjectSpawner::random);
    registry.Add<OutOfLevelRemover>("OutOfLevelRemover")
        .Field("bottom", &OutOfLevelRemover::bottom)
        .Field("halfWidth", &OutOfLevelRemover::halfWidth);
}

}  // namespace game
