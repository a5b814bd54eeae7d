// SPDX-License-Identifier: MIT
#include "game/hazards/AirSlider.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/hazards/Water.h"

namespace game {

void AirSlider::Update() {
    // Gone at the end of the frame; the bar is still set for this one.
    if (!Water::isActive()) GetEngine().Destroy(Object());
    if (!slider) slider = GetComponent<engine::Slider>();
    slider->SetValue(Water::air());
}

void AirSlider::Register(engine::Registry& registry) {
    registry.Add<AirSlider>("AirSlider").RequiresComponent<engine::Slider>();
}

}  // namespace game
