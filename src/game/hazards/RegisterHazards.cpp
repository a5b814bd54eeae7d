#include "game/hazards/RegisterHazards.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/hazards/ActivateScopeTrigger.h"
#include "game/hazards/AirSlider.h"
#include "game/hazards/Oxygen.h"
#include "game/hazards/RifleScope.h"
#include "game/hazards/Water.h"

namespace game {

void RegisterHazards(engine::Registry& registry) {
    // The rifle scope: the sight on a UI object whose image takes the presses and drags,
    // and the trigger in the level that hands it over.
    registry.Add<RifleScope>("RifleScope")
        .RequiresComponent<engine::Image>()
        .Field("scopeObj", &RifleScope::scopeObj, engine::Required);
    registry.Add<ActivateScopeTrigger>("ActivateScopeTrigger").RequiresComponent<engine::BoxCollider2D>();

    // The underwater air supply: the water, its bubbles and the air bar.
    registry.Add<Water>("Water");
    registry.Add<Oxygen>("Oxygen").RequiresComponent<engine::BoxCollider2D>();
    registry.Add<AirSlider>("AirSlider").RequiresComponent<engine::Slider>();
}

}  // namespace game
