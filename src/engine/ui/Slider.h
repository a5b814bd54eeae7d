// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Registry;
void RegisterUI(Registry& registry);

// A bar that shows a value from 0 to 1, filling from the left. The game sets the value
// (the remaining air); the slider does not take drags.
class Slider : public Component {
public:
    // Stretched from the left to the value: its anchorMax.x follows the value.
    Ref<UIRect> fillRect;
    // Placed at the value: both its anchors' x follow the value.
    Ref<UIRect> handleRect;

    float Value() const { return value_; }
    // Clamped to 0..1 (not a number counts as 0); the fill and handle follow at once.
    void SetValue(float v);

    void Awake() override;

private:
    friend void RegisterUI(Registry& registry);
    float value_ = 1;
};

}  // namespace engine
