// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class Registry;

// The render components and their per-object settings: Camera, SpriteRenderer,
// ParticleEffect, Animator.
void RegisterRender(Registry& registry);

}  // namespace engine
