// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Removes its own object as soon as its scene starts; the player never gets to use it,
// and it leaves the preferences alone.
class ClearPrefsButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void Awake() override;
};

}  // namespace game
