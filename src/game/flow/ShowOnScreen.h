// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// Keeps `shown` (a UI card, say) to one of the level camera's screens: active while the
// camera stands at `screenY` (0 the lower screen, 12 the one above, as CameraMover stacks
// them), inactive on any other. A card that explains the lower screen then goes with it when
// the view scrolls up, instead of hanging over the upper screen's sky. Without a live
// character it stays as it was.
class ShowOnScreen : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> shown;
    float screenY = 0;

    void LateUpdate() override;
};

}  // namespace game
