// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class Registry;

// Makes Body2D and BoxCollider2D available to content files, with their settings.
void RegisterPhysics(Registry& registry);

}  // namespace engine
