// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace game {

// Back to the menu scene. Bound to a UI button's tap in content.
class MenuButton : public engine::Component {
public:
    void OnClick();
};

}  // namespace game
