// SPDX-License-Identifier: MIT
#include "game/tiles/MenuDoor.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "game/tiles/Door.h"

namespace game {

namespace {
// Carries the secret door's state from one scene to the next in two integer prefs, read with a
// default of 0 so that an unset flag counts as off. A click on the UI twin goes through
// MenuDoorButton::Click, the same path as a tap on the tile. The door looks at its flag only in
// Start.
engine::Prefs& PrefsOf(engine::Component& c) { return c.GetEngine().GetPrefs(); }
}  // namespace

void MenuDoor::Start() {
    engine::Prefs& prefs = PrefsOf(*this);
    if (prefs.GetInt(MENU_DOOR_PROP, 0) != 1) return;
    door->OpenDoor();
    // Cleared once used, so one click opens the door for one start and not for every later one.
    prefs.SetInt(MENU_DOOR_PROP, 0);
}

void MenuDoor::OnClick() { PrefsOf(*this).SetInt(MENU_BUTTON_PROP, 1); }

void MenuDoorButton::Awake() {
    // Checked in Awake because the UI twin's Start sets this flag back to 0.
    if (PrefsOf(*this).GetInt(MenuDoor::MENU_BUTTON_PROP, 0) != 1) GetEngine().DestroyImmediate(Object());
}

void MenuDoorButton::OnPointerDown(const engine::PointerEvent& /*e*/) { Click(); }

void MenuDoorButton::Click() {
    PrefsOf(*this).SetInt(MenuDoor::MENU_DOOR_PROP, 1);
    Switch(true);  // the door itself opens at the next start of a MenuDoor
}

void UIMenuDoorButton::Start() {
    engine::Prefs& prefs = PrefsOf(*this);
    if (prefs.GetInt(MenuDoor::MENU_BUTTON_PROP, 0) != 1) {
        GetEngine().DestroyImmediate(Object());
        // Leaving here keeps the destroyed object from subscribing to the button.
        return;
    }
    Object().GetComponent<engine::Button>()->clickListeners.Subscribe(*this, &UIMenuDoorButton::OnClick);
    prefs.SetInt(MenuDoor::MENU_BUTTON_PROP, 0);
}

void UIMenuDoorButton::OnClick() { doorButton->Click(); }

void MenuDoor::Register(engine::Registry& registry) {
    registry.Add<MenuDoor>("MenuDoor")
        .Field("door", &MenuDoor::door, engine::Required)
        .Operation("OnClick", &MenuDoor::OnClick);
}

void MenuDoorButton::Register(engine::Registry& registry) {
    ButtonTile::AddButton<MenuDoorButton>(registry, "MenuDoorButton");
}

void UIMenuDoorButton::Register(engine::Registry& registry) {
    registry.Add<UIMenuDoorButton>("UIMenuDoorButton")
        .RequiresComponent<engine::Button>()
        .Field("doorButton", &UIMenuDoorButton::doorButton, engine::Required);
}

}  // namespace game
