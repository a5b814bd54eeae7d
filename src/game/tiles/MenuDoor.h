// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/tiles/ButtonTile.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class Door;

// The menu's secret door, worked through two stored flags instead of a body on a button:
//   "MENU_BUTTON" = 1 offers the door's button (tile and UI twin) in the next scene built
//                   with them; set by MenuDoor::OnClick, cleared by the UI twin once it is
//                   set up and by every level at its start;
//   "MENU_DOOR"   = 1 opens the next MenuDoor that starts; set by the button, cleared by the
//                   door that opened.
// Nothing loads here: the content decides which load brings a flag into effect.
class MenuDoor : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr const char* MENU_BUTTON_PROP = "MENU_BUTTON";
    static constexpr const char* MENU_DOOR_PROP = "MENU_DOOR";

    engine::Ref<Door> door;

    void Start() override;
    // Offers the button at the next load; bound to a UI control in the content.
    void OnClick();
};

// The door's button on the floor. It exists only while "MENU_BUTTON" is 1 when it is
// created. A tap (or a click of its UI twin) stores the door flag and switches it on; a
// body on it switches it like any button and leaves the flag alone. Its sprites stay as
// the content placed them until the first switch.
class MenuDoorButton : public ButtonTile {
public:
    static void Register(engine::Registry& registry);
    void Awake() override;  // instead of the button's: no tint, no starting switch
    void OnPointerDown(const engine::PointerEvent& e) override;
    void Click();
};

// The UI twin of the door's button: forwards its clicks to the tile. It exists only while
// "MENU_BUTTON" is 1, and clears that flag once it has set itself up, so the offer lasts
// one load.
class UIMenuDoorButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    engine::Ref<MenuDoorButton> doorButton;

    void Start() override;

private:
    void OnClick();
};

}  // namespace game
