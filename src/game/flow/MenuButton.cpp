// SPDX-License-Identifier: MIT
#include "game/flow/MenuButton.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"

namespace game {

// Loads the "Menu" scene when the OnClick operation registered below is invoked; it keeps no
// state.
void MenuButton::OnClick() { GetEngine().LoadScene("Menu"); }

void MenuButton::Register(engine::Registry& registry) {
    registry.Add<MenuButton>("MenuButton").Operation("OnClick", &MenuButton::OnClick);
}

}  // namespace game
