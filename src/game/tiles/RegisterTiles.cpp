// SPDX-License-Identifier: MIT
// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include <string>
#include <utility>

#include "engine/content/Registry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/tiles/BottomTrigger.h"
#include "game/tiles/ButtonTile.h"
#include "game/tiles/Door.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/FarHideTile.h"
#include "game/tiles/FloorTile.h"
#include "game/tiles/HiddenTile.h"
#include "game/tiles/HideTilesButton.h"
#include "game/tiles/MenuDoor.h"
#include "game/tiles/MovingTile.h"
#include "game/tiles/PairMark.h"
#include "game/tiles/RegisterTiles.h"
#include "game/tiles/SideTrigger.h"
#include "game/tiles/Spike.h"
#include "game/tiles/TapActivateTile.h"
#include "game/tiles/TapDestroyTile.h"
#include "game/tiles/TouchDoor.h"

namespace game {

namespace {

// A pressure button class with the settings every button shares, before its own. Its
// object carries the pressure area (a trigger); both looks must be given.
template <class T>
engine::ComponentTypeBuilder<T> AddButton(engine::Registry& registry, std::string name) {
    engine::ComponentTypeBuilder<T> button = registry.Add<T>(std::move(name));
    button.template RequiresComponent<engine::BoxCollider2D>()
        .Field("buttonColor", &ButtonTile::buttonColor)
        .Field("offSprite", &ButtonTile::offSprite, engine::Required)
        .Field("onSprite", &ButtonTile::onSprite, engine::Required)
        .Field("isOn", &ButtonTile::isOn);
    return button;
}

}  // namespace

void RegisterTiles(engine::Registry& registry) {
    registry.Add<Spike>("Spike");

    // Pressure buttons, doors, hidden tiles and the touch door. An empty list of doors or
    // tiles is allowed (a button placed before what it moves); a gap in one is not.
    AddButton<ButtonTile>(registry, "ButtonTile");
    AddButton<DoorButton>(registry, "DoorButton").Field("doors", &DoorButton::doors, engine::EveryElementSet);
    AddButton<HideTilesButton>(registry, "HideTilesButton")
        .Field("tiles", &HideTilesButton::tiles, engine::EveryElementSet);
    registry.Add<Door>("Door")
        .Field("doors", &Door::doors, engine::EveryElementSet)
        .Operation("OpenDoor", &Door::OpenDoor)
        .Operation("CloseDoor", &Door::CloseDoor);
    registry.Add<PairMark>("PairMark")
        .Field("circle", &PairMark::circle)
        .Field("triangle", &PairMark::triangle)
        .Field("square", &PairMark::square);
    registry.Add<HiddenTile>("HiddenTile")
        .RequiresComponent<engine::BoxCollider2D>()
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("buttonColor", &HiddenTile::buttonColor)
        .Field("inverse", &HiddenTile::inverse);
    registry.Add<TouchDoor>("TouchDoor").RequiresComponent<DoorButton>();

    // The menu's secret door: the door, its button on the floor and the button's UI twin.
    registry.Add<MenuDoor>("MenuDoor")
        .Field("door", &MenuDoor::door, engine::Required)
        .Operation("OnClick", &MenuDoor::OnClick);
    AddButton<MenuDoorButton>(registry, "MenuDoorButton");
    registry.Add<UIMenuDoorButton>("UIMenuDoorButton")
        .RequiresComponent<engine::Button>()
        .Field("doorButton", &UIMenuDoorButton::doorButton, engine::Required);

    // Floor, faded and tap tiles.
    registry.Add<FloorTile>("FloorTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("sprites", &FloorTile::sprites, engine::EveryElementSet);
    registry.Add<FarHideTile>("FarHideTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .Field("radius", &FarHideTile::radius);
    registry.Add<TapActivateTile>("TapActivateTile")
        .RequiresComponent<engine::SpriteRenderer>()
        .RequiresComponent<engine::BoxCollider2D>();
    registry.Add<TapDestroyTile>("TapDestroyTile").RequiresComponent<engine::BoxCollider2D>();

    // Falling blocks: the block, and its children under it and beside it.
    registry.Add<MovingTile>("MovingTile").RequiresComponent<engine::Body2D>();
    registry.Add<BottomTrigger>("BottomTrigger")
        .RequiresComponentOnParent<engine::Body2D>()
        .RequiresComponentOnParent<MovingTile>();
    registry.Add<SideTrigger>("SideTrigger")
        .RequiresComponentOnParent<engine::Body2D>()
        .RequiresComponentOnParent<MovingTile>();
}

}  // namespace game
