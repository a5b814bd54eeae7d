// SPDX-License-Identifier: MIT
// The repository's button, door and tile templates, loaded from content/ into a small scene:
// they build, and a door button opens its door for the character standing on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/HiddenTile.h"
#include "game/tiles/HideTilesButton.h"
#include "game/tiles/TilesFixture.h"
#include "game/tiles/TouchDoor.h"

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

class DoorTemplatesTest : public tilestest::TilesTest {
protected:
    DoorTemplatesTest() {
        // The real templates and their sprites (the character's too), over the fixture's own.
        for (const char* folder : {"templates", "sprites"})
            std::filesystem::copy(kContent / folder, dir / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
};

// The button sits in the cell above the floor at x = -2, where the character is made; the
// door stands on the floor at x = 3. The rest is out of the way, to show that it builds.
TEST_F(DoorTemplatesTest, DoorButtonOpensTheDoorForTheCharacterOnIt) {
    WriteLevel("1", "[-2, 0.6]", ", " + Audio() + R"(,
      {"template": "DoorButton", "name": "Button", "position": [-2, 0.5],
       "override": {"DoorButton": {"doors": ["#door"], "buttonColor": "#FFB703"}}},
      {"template": "Door", "id": "door", "position": [3, 0.5]},
      {"name": "Crate", "tag": "Crate", "position": [-12, 0.5],
       "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.9, 0.9]}]},
      {"template": "TouchDoorButton", "name": "Touch", "position": [15, 0.5],
       "override": {"DoorButton": {"doors": ["#door2"]}}},
      {"template": "Door", "id": "door2", "name": "Door 2", "position": [17, 0.5]},
      {"template": "HideTilesButton", "name": "TilesButton", "position": [-15, 0.5],
       "override": {"HideTilesButton": {"tiles": ["#plain", "#inverse"], "buttonColor": "#219EBC"}}},
      {"template": "HiddenTile", "id": "plain", "name": "Plain", "position": [-15, 4],
       "override": {"HiddenTile": {"buttonColor": "#219EBC"}}},
      {"template": "InverseTile", "id": "inverse", "name": "Inverse", "position": [-14, 4]})");
    engine->LoadSceneNow("1");
    engine::Ref<game::Door> door = Get<game::Door>("Door");
    ASSERT_TRUE(door);
    ASSERT_GE(door->doors.size(), 4u);
    const std::string closed = "#" + std::string(door->doors.size() - 1, '.');
    const std::string open = std::string(door->doors.size() - 1, '.') + "#";
    EXPECT_EQ(Look(*door), closed);

    // The other templates: what a designer gets from them as they stand.
    EXPECT_TRUE(Get<game::TouchDoor>("Touch"));
    EXPECT_EQ(Get<game::DoorButton>("Touch")->doors.size(), 1u);
    EXPECT_TRUE(Get<game::HiddenTile>("Plain")->GetComponent<engine::BoxCollider2D>()->enabled);
    EXPECT_FALSE(Get<game::HiddenTile>("Inverse")->GetComponent<engine::BoxCollider2D>()->enabled);
    EXPECT_FALSE(Get<game::HiddenTile>("Inverse")->GetComponent<engine::SpriteRenderer>()->enabled);
    engine::Ref<game::DoorButton> button = Get<game::DoorButton>("Button");
    EXPECT_EQ(button->onSprite->GetComponent<engine::SpriteRenderer>()->color,
              (engine::Color{1, 0xB7 / 255.0f, 3 / 255.0f, 1}));

    // The character, made on the button, presses it: the door rolls up.
    Seconds(0.5);
    ASSERT_TRUE(Player());
    EXPECT_TRUE(button->isOn);
    EXPECT_TRUE(button->onSprite->ActiveSelf());
    EXPECT_TRUE(door->isOpen());
    EXPECT_EQ(Look(*door), open);

    // Walking off it closes the door again, and the closed door stops the character.
    Hold("Right");
    Seconds(1.5);
    EXPECT_FALSE(button->isOn);
    EXPECT_EQ(Look(*door), closed);
    EXPECT_LT(PlayerPosition().x, 2.2f);
    EXPECT_GT(PlayerPosition().x, 1.5f);

    // A crate dropped on the button holds the door open, and the character walks through.
    MoveTo(*Root("Crate"), -2, 0.5f);
    Seconds(1.5);
    EXPECT_TRUE(button->isOn);
    EXPECT_EQ(Look(*door), open);
    EXPECT_GT(PlayerPosition().x, 4.0f);
}

}  // namespace
