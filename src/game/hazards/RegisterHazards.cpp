// SPDX-License-Identifier: MIT
// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"
// So is the codec of a background layer.
#include "game/hazards/ParallaxCodec.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/hazards/ActivateScopeTrigger.h"
#include "game/hazards/AirSlider.h"
#include "game/hazards/Boater.h"
#include "game/hazards/MarioTrigger.h"
#include "game/hazards/ObjectSpawner.h"
#include "game/hazards/OutOfLevelRemover.h"
#include "game/hazards/Parallax.h"
#include "game/hazards/Oxygen.h"
#include "game/hazards/PrizeBlockLook.h"
#include "game/hazards/RegisterHazards.h"
#include "game/hazards/RifleScope.h"
#include "game/hazards/Rotator.h"
#include "game/hazards/TeleportTrigger.h"
#include "game/hazards/Water.h"

namespace game {

void RegisterHazards(engine::Registry& registry) {
    // The background's layers and the things that stand at the view's edges.
    registry.Add<Parallax>("Parallax").Field("parObjects", &Parallax::parObjects);
    registry.Add<Border>("Border").Field("mult", &Border::mult);

    // Prize blocks: the trigger on a child of the solid block it shakes, and the block's
    // spent look beside it.
    registry.Add<MarioTrigger>("MarioTrigger")
        .RequiresComponent<engine::BoxCollider2D>()
        .RequiresComponentOnParent<engine::BoxCollider2D>()
        .Field("prizePosTransform", &MarioTrigger::prizePosTransform, engine::Required)
        .Field("prizePrefab", &MarioTrigger::prizePrefab, engine::Required);
    registry.Add<PrizeBlockLook>("PrizeBlockLook")
        .RequiresComponent<MarioTrigger>()
        .RequiresComponentOnParent<engine::SpriteRenderer>()
        .Field("usedSprite", &PrizeBlockLook::usedSprite, engine::Required);

    // The rifle scope: the sight on a UI object whose image takes the presses and drags,
    // and the trigger in the level that hands it over.
    registry.Add<RifleScope>("RifleScope")
        .RequiresComponent<engine::Image>()
        .Field("scopeObj", &RifleScope::scopeObj, engine::Required)
        .Field("flash", &RifleScope::flash)
        .Field("flashFor", &RifleScope::flashFor)
        .Field("killDelay", &RifleScope::killDelay);
    registry.Add<ActivateScopeTrigger>("ActivateScopeTrigger").RequiresComponent<engine::BoxCollider2D>();

    // Teleporters. An empty list of exits is allowed (a mirror, or an exit that is only a
    // destination); a gap in one is not.
    registry.Add<TeleportTrigger>("TeleportTrigger")
        .RequiresComponent<engine::BoxCollider2D>()
        .Field("exits", &TeleportTrigger::exits, engine::EveryElementSet)
        .Field("reflective", &TeleportTrigger::reflective);

    // The underwater air supply: the water, its bubbles and the air bar.
    registry.Add<Water>("Water");
    registry.Add<Oxygen>("Oxygen").RequiresComponent<engine::BoxCollider2D>();
    registry.Add<AirSlider>("AirSlider").RequiresComponent<engine::Slider>();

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
        .Field("random", &ObjectSpawner::random)
        .Field("warning", &ObjectSpawner::warning)
        .Field("warnFor", &ObjectSpawner::warnFor);
    registry.Add<OutOfLevelRemover>("OutOfLevelRemover")
        .Field("bottom", &OutOfLevelRemover::bottom)
        .Field("halfWidth", &OutOfLevelRemover::halfWidth);
}

}  // namespace game
