/*
 * Loads the credits through an open menu door and returns to the menu from the back button.
 */
#include "game/flow/Credits.h"

#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"
#include "game/tiles/Door.h"
#include "game/tiles/MenuDoor.h"

namespace game {

void CreditsDoorway::OnPointerDown(const engine::PointerEvent& /*e*/) {
    // An unset door counts as a closed one.
    if (!door || !door->isOpen()) return;
    GetEngine()->LoadScene(kCreditsScene);
}

void CreditsBackButton::OnClick() {
    engine::Engine& engine = *GetEngine();
    engine.GetPrefs().SetInt(MenuDoor::MENU_DOOR_PROP, 1);
    engine.LoadScene("Menu");
}

}  // namespace game
