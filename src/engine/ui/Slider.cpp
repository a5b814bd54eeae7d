// SPDX-License-Identifier: MIT
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float v) {
    value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (fillRect.IsSet()) fillRect->anchorMax.x = value_;
    if (handleRect.IsSet()) handleRect->anchorMin.x = handleRect->anchorMax.x = value_;
}

// The content's value may lie outside the range, and the fill was laid out by hand.
void Slider::Awake() { SetValue(value_); }

}  // namespace engine
