// SPDX-License-Identifier: MIT
#include "game/hazards/RegisterHazards.h"

#include "game/hazards/ActivateScopeTrigger.h"
#include "game/hazards/AirSlider.h"
#include "game/hazards/Boater.h"
#include "game/hazards/ObjectSpawner.h"
#include "game/hazards/OutOfLevelRemover.h"
#include "game/hazards/Oxygen.h"
#include "game/hazards/Parallax.h"
#include "game/hazards/PrizeBlockLook.h"
#include "game/hazards/PrizeBlockTrigger.h"
#include "game/hazards/RifleScope.h"
#include "game/hazards/Rotator.h"
#include "game/hazards/TeleportTrigger.h"
#include "game/hazards/Water.h"

namespace game {

void RegisterHazards(engine::Registry& registry) {
    // The background's layers and the things that stand at the view's edges.
    Parallax::Register(registry);
    Border::Register(registry);

    // Prize blocks: the trigger on a child of the solid block it shakes, and the block's
    // spent look beside it.
    PrizeBlockTrigger::Register(registry);
    PrizeBlockLook::Register(registry);

    // The rifle scope: the sight on a UI object whose image takes the presses and drags,
    // and the trigger in the level that hands it over.
    RifleScope::Register(registry);
    ActivateScopeTrigger::Register(registry);

    // Teleporters. An empty list of exits is allowed (a mirror, or an exit that is only a
    // destination); a gap in one is not.
    TeleportTrigger::Register(registry);

    // The underwater air supply: the water, its bubbles and the air bar.
    Water::Register(registry);
    Oxygen::Register(registry);
    AirSlider::Register(registry);

    // Moving props and the spawner. The spawner's template must carry a Body2D on its root
    // (the push); its copies carry an OutOfLevelRemover to go again.
    Boater::Register(registry);
    Rotator::Register(registry);
    ObjectSpawner::Register(registry);
    OutOfLevelRemover::Register(registry);
}

}  // namespace game
