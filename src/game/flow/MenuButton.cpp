// SPDX-License-Identifier: MIT
#include "game/flow/MenuButton.h"

#include "engine/core/Engine.h"

namespace game {

void MenuButton::OnClick() { GetEngine().LoadScene("Menu"); }

}  // namespace game
