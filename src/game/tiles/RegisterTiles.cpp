#include "game/tiles/RegisterTiles.h"

#include <string>
#include <utility>

#include "engine/content/Registry.h"
#include "game/tiles/ButtonTile.h"
#include "game/tiles/Door.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/HiddenTile.h"
#include "game/tiles/HideTilesButton.h"
#include "game/tiles/Spike.h"
#include "game/tiles/TouchDoor.h"

namespace game {

namespace {

// A pressure button class with the settings every button shares, before its own.
template <class T>
engine::ComponentTypeBuilder<T> AddButton(engine::Registry& registry, std::string name) {
    engine::ComponentTypeBuilder<T> button = registry.Add<T>(std::move(name));
    button.Field("buttonColor", &ButtonTile::buttonColor)
        .Field("offSprite", &ButtonTile::offSprite)
        .Field("onSprite", &ButtonTile::onSprite)
        .Field("isOn", &ButtonTile::isOn);
    return button;
}

}  // namespace

void RegisterTiles(engine::Registry& registry) {
    registry.Add<Spike>("Spike");

    // Pressure buttons, doors, hidden tiles and the touch door.
    AddButton<ButtonTile>(registry, "ButtonTile");
    AddButton<DoorButton>(registry, "DoorButton").Field("doors", &DoorButton::doors);
    AddButton<HideTilesButton>(registry, "HideTilesButton").Field("tiles", &HideTilesButton::tiles);
    registry.Add<Door>("Door")
        .Field("doors", &Door::doors)
        .Operation("OpenDoor", &Door::OpenDoor)
        .Operation("CloseDoor", &Door::CloseDoor);
    registry.Add<HiddenTile>("HiddenTile")
        .Field("buttonColor", &HiddenTile::buttonColor)
        .Field("inverse", &HiddenTile::inverse);
    registry.Add<TouchDoor>("TouchDoor");
}

}  // namespace game
