// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Back to the menu scene. Bound to a UI button's tap in content.
class MenuButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();
};

}  // namespace game
