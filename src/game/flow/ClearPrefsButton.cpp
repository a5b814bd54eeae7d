// SPDX-License-Identifier: MIT
#include "game/flow/ClearPrefsButton.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"

namespace game {

// Destroys the object it sits on as soon as it awakes, so the button does not stay in the scene.
void ClearPrefsButton::Awake() { GetEngine().Destroy(Object()); }

void ClearPrefsButton::Register(engine::Registry& registry) { registry.Add<ClearPrefsButton>("ClearPrefsButton"); }

}  // namespace game
