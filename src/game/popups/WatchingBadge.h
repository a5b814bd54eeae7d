// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// Over a level while its recorded solution plays ("Show me"): shows `badge` then and only
// then. A tap on the badge stops the watching (SolutionWatch finds it through the session).
class WatchingBadge : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> badge;

    void Awake() override;
    void Update() override;
};

}  // namespace game
