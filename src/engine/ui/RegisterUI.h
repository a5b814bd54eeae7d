// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class Registry;

// The UI components and their per-object settings: Canvas, UIRect, Image, Label, Button,
// Slider, OnScreenControl.
void RegisterUI(Registry& registry);

}  // namespace engine
