// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Slider;
}  // namespace engine

namespace game {

// The air bar of the level's UI: every frame its object's Slider shows the air left
// (0 to 1). In a level without water it removes its object in its first frame.
class AirSlider : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void Update() override;

private:
    engine::Ref<engine::Slider> slider;  // on this object, looked up when first needed
};

}  // namespace game
