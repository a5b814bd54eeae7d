// SPDX-License-Identifier: MIT
#include "game/flow/Credits.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/services/Prefs.h"
#include "game/GameSession.h"
#include "game/tiles/Door.h"
#include "game/tiles/MenuDoor.h"

namespace game {

// Moves the player between the menu and the credits, remembering in the game session which way
// they came in. Both ways in write that flag before loading the credits, and the back button reads
// it to decide whether the menu's door flag is set in the preferences.
bool& CreditsBackButton::cameThroughDoor() { return GameSession::Current().creditsCameThroughDoor; }

void CreditsDoorway::OnPointerDown(const engine::PointerEvent& /*e*/) {
    if (!door || !door->isOpen()) return;
    CreditsBackButton::cameThroughDoor() = true;
    GetEngine().LoadScene(kCreditsScene);
}

void CreditsButton::OnClick() {
    // Clears what an earlier visit through the door may have left, or the way back would open the
    // door.
    CreditsBackButton::cameThroughDoor() = false;
    GetEngine().LoadScene(CreditsDoorway::kCreditsScene);
}

void CreditsBackButton::OnClick() {
    engine::Engine& engine = GetEngine();
    // After an ordinary visit the preference is left untouched, not set to 0.
    if (cameThroughDoor()) engine.GetPrefs().SetInt(MenuDoor::MENU_DOOR_PROP, 1);
    engine.LoadScene("Menu");
}

void CreditsDoorway::Register(engine::Registry& registry) {
    registry.Add<CreditsDoorway>("CreditsDoorway")
        .RequiresComponent<engine::BoxCollider2D>()
        .Field("door", &CreditsDoorway::door, engine::Required);
}

void CreditsButton::Register(engine::Registry& registry) {
    registry.Add<CreditsButton>("CreditsButton").Operation("OnClick", &CreditsButton::OnClick);
}

void CreditsBackButton::Register(engine::Registry& registry) {
    registry.Add<CreditsBackButton>("CreditsBackButton").Operation("OnClick", &CreditsBackButton::OnClick);
}

}  // namespace game
