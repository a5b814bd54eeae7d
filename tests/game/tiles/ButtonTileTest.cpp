// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/HiddenTile.h"
#include "game/tiles/HideTilesButton.h"
#include "game/tiles/TilesFixture.h"

namespace {

// A button of class `type` at `position` with a 1 x 1 trigger and its two sprite children;
// `fields` are further settings of the button, with a leading comma.
std::string Button(const std::string& name, const std::string& type, const std::string& fields,
                   const std::string& position = "[0, 0]") {
    return R"({"name": ")" + name + R"(", "position": )" + position + R"(,
      "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                     {"type": ")" + type + R"(", "offSprite": "#)" + name + R"(Off", "onSprite": "#)" + name +
           R"(On")" + fields + R"(}],
      "children": [{"name": "Off", "id": ")" + name + R"(Off", "components": [{"type": "SpriteRenderer"}]},
                   {"name": "On", "id": ")" + name + R"(On", "components": [{"type": "SpriteRenderer"}]}]})";
}

// A weightless box that game code moves in and out of the button.
std::string Box(const std::string& name, const std::string& tag, float parkX) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(parkX) + R"(, 0],
      "components": [{"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})";
}

class ButtonTileTest : public tilestest::TilesTest {
protected:
    // The button's state as the player sees it: which sprite shows.
    static bool Shows(const game::ButtonTile& b, bool on) {
        return b.onSprite->ActiveSelf() == on && b.offSprite->ActiveSelf() == !on;
    }
};

// Bodies enter and leave the button through the physics world; the button is on while a
// "Player" or "Crate" is inside and requests the button sound at every switch, including
// the repeats that an untagged body's arrival or departure causes.
TEST_F(ButtonTileTest, PressAndReleaseTable) {
    struct Step {
        const char* who;  // "Player", "Crate" or "Rock" (untagged)
        bool enters;
        bool on;          // the button afterwards (and so its door)
        int sounds;       // button sounds requested by this step
    };
    struct Case {
        const char* what;
        bool startsOn;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"the player and a crate hold it until both have left", false,
         {{"Player", true, true, 1}, {"Crate", true, true, 1}, {"Player", false, true, 0}, {"Crate", false, false, 1}}},
        {"an untagged body never presses it but repeats the state", false,
         {{"Rock", true, false, 0},     // nothing presses: no switch at all
          {"Rock", false, false, 1},    // leaves while released: off again, with the sound
          {"Player", true, true, 1},
          {"Rock", true, true, 1},      // arrives while pressed: on again, with the sound
          {"Rock", false, true, 0},     // leaves while pressed: nothing
          {"Player", false, false, 1}}},
        {"starting on with nothing on it, it stays on until something leaves", true,
         {{"Rock", true, true, 0}, {"Rock", false, false, 1}, {"Crate", true, true, 1}, {"Crate", false, false, 1}}},
    };
    const std::map<std::string, float> park = {{"Player", 10}, {"Crate", 20}, {"Rock", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        WriteObjects("button", {Button("Button", "DoorButton", R"(, "doors": ["#Door"], "isOn": )" + Json(c.startsOn)),
                                DoorObject("Door", 5), Box("Player", "Player", 10), Box("Crate", "Crate", 20),
                                Box("Rock", "Untagged", 30)});
        engine->LoadSceneNow("button");
        Frames(2);
        engine::Ref<game::DoorButton> button = Get<game::DoorButton>("Button");
        engine::Ref<game::Door> door = Get<game::Door>("Door");
        EXPECT_EQ(button->isOn, c.startsOn);
        EXPECT_TRUE(Shows(*button, c.startsOn));
        EXPECT_EQ(door->isOpen(), c.startsOn);
        EXPECT_EQ(ButtonSounds(), 1u) << "the starting state is applied with its sound";
        int i = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(i++) + ": " + s.who + (s.enters ? " enters" : " leaves"));
            const std::uint64_t before = ButtonSounds();
            MoveTo(*Root(s.who), s.enters ? 0 : park.at(s.who), 0);
            Frames(2);
            EXPECT_EQ(button->isOn, s.on);
            EXPECT_TRUE(Shows(*button, s.on));
            EXPECT_EQ(door->isOpen(), s.on);
            EXPECT_EQ(ButtonSounds() - before, static_cast<std::uint64_t>(s.sounds));
        }
    }
}

// Stepping off while the doors are still on their way up closes them from the open stage.
TEST_F(ButtonTileTest, ReleasedWhileOpeningTheDoorsCloseFromTheOpenStage) {
    WriteObjects("button", {Button("Button", "DoorButton", R"(, "doors": ["#Door"])"), DoorObject("Door", 5),
                            Box("Player", "Player", 10)});
    engine->LoadSceneNow("button");
    Frames(1);
    engine::Ref<game::DoorButton> button = Get<game::DoorButton>("Button");
    engine::Ref<game::Door> door = Get<game::Door>("Door");
    MoveTo(*Root("Player"), 0, 0);
    for (int i = 0; i < 5 && !button->isOn; ++i) Frames(1);
    ASSERT_TRUE(button->isOn);
    MoveTo(*Root("Player"), 10, 0);
    for (int i = 0; i < 5 && button->isOn; ++i) Frames(1);
    ASSERT_FALSE(button->isOn);
    EXPECT_EQ(Look(*door), "....#");
    Seconds(0.3);
    EXPECT_EQ(Look(*door), "#....");
    EXPECT_EQ(DoorSounds(), 2u);
}

// Every button applies its starting state when the level is created: sprites tinted and
// shown, doors opened, tiles set; buttons created together clunk once.
TEST_F(ButtonTileTest, EveryButtonAppliesItsStartingStateAtCreation) {
    WriteObjects("button", {Button("A", "DoorButton", R"(, "doors": ["#Door"], "isOn": true, "buttonColor": "#FFB703")",
                                   "[0, 0]"),
                            Button("B", "DoorButton", R"(, "buttonColor": "#219EBC")", "[3, 0]"),
                            Button("C", "ButtonTile", R"(, "isOn": true)", "[6, 0]"), DoorObject("Door", 5)});
    engine->LoadSceneNow("button");
    engine::Ref<game::ButtonTile> a = Get<game::ButtonTile>("A"), b = Get<game::ButtonTile>("B"),
                                  c = Get<game::ButtonTile>("C");
    EXPECT_TRUE(Shows(*a, true));
    EXPECT_TRUE(Shows(*b, false));
    EXPECT_TRUE(Shows(*c, true));
    EXPECT_TRUE(Get<game::Door>("Door")->isOpen());
    const engine::Color gold{1, 0xB7 / 255.0f, 3 / 255.0f, 1};
    EXPECT_EQ(a->offSprite->GetComponent<engine::SpriteRenderer>()->color, gold);
    EXPECT_EQ(a->onSprite->GetComponent<engine::SpriteRenderer>()->color, gold);
    Frames(1);
    EXPECT_EQ(ButtonSounds(), 1u);
    EXPECT_EQ(DoorSounds(), 1u);
}

// A tiles button sets every tile when it is created, whatever the tile showed before.
TEST_F(ButtonTileTest, TilesButtonSetsItsTilesAtCreation) {
    struct Case {
        const char* what;
        bool buttonOn;
        bool inverse;
        bool shownBefore;  // the tile's collider and sprite before the button is created
        bool shown;
    };
    const std::vector<Case> cases = {
        {"released: a hidden plain tile comes", false, false, false, true},
        {"released: an inverse tile goes", false, true, true, false},
        {"pressed: a plain tile goes", true, false, true, false},
        {"pressed: a hidden inverse tile comes", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        // The button is made inactive, so that it is created when the test activates it.
        const std::string button =
            Button("Button", "HideTilesButton", R"(, "tiles": ["#tile"], "isOn": )" + Json(c.buttonOn));
        WriteObjects("tiles", {R"({"name": "Tile", "id": "tile", "position": [0, 3],
            "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                           {"type": "HiddenTile", "inverse": )" + Json(c.inverse) + "}]}",
                               R"({"name": "Holder", "active": false, "children": [)" + button + "]}"});
        engine->LoadSceneNow("tiles");
        engine::Ref<game::HiddenTile> t = Get<game::HiddenTile>("Tile");
        t->GetComponent<engine::BoxCollider2D>()->enabled = c.shownBefore;
        t->GetComponent<engine::SpriteRenderer>()->enabled = c.shownBefore;
        Root("Holder")->SetActive(true);
        EXPECT_EQ(t->isOn, c.shown);
        EXPECT_EQ(t->GetComponent<engine::BoxCollider2D>()->enabled, c.shown);
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->enabled, c.shown);
    }
}

// The button's creation step comes before that of a tile later in the file: the tile is set
// by then all the same, and its own creation step only tints it. (The button starts pressed,
// so that the tiles' settings differ from what the content gave them.)
TEST_F(ButtonTileTest, TilesLaterInTheFileAreSetAndTinted) {
    auto tile = [](const std::string& name, bool inverse) {
        return R"({"name": ")" + name + R"(", "id": ")" + name + R"(",
          "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                         {"type": "HiddenTile", "buttonColor": "#D62828", "inverse": )" + Json(inverse) + "}]}";
    };
    WriteObjects("tiles", {Button("Button", "HideTilesButton", R"(, "tiles": ["#Plain", "#Inverse"], "isOn": true)"),
                           tile("Plain", false), tile("Inverse", true)});
    engine->LoadSceneNow("tiles");
    const engine::Color danger{0xD6 / 255.0f, 0x28 / 255.0f, 0x28 / 255.0f, 1};
    for (auto [name, shown] : {std::pair{"Plain", false}, {"Inverse", true}}) {
        SCOPED_TRACE(name);
        engine::Ref<game::HiddenTile> t = Get<game::HiddenTile>(name);
        EXPECT_EQ(t->isOn, shown);
        EXPECT_EQ(t->GetComponent<engine::BoxCollider2D>()->enabled, shown);
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->enabled, shown);
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->color, danger);
    }
}

TEST_F(ButtonTileTest, HiddenTileSwitchTable) {
    struct Case {
        bool inverse;
        bool switchOn;
        bool shown;
    };
    const std::vector<Case> cases = {
        {false, true, true}, {false, false, false}, {true, false, true}, {true, true, false}};
    WriteScene("tile", R"({"objects": [{"name": "Tile", "components": [{"type": "SpriteRenderer"},
                           {"type": "BoxCollider2D"}, {"type": "HiddenTile"}]}]})");
    engine->LoadSceneNow("tile");
    engine::Ref<game::HiddenTile> t = Get<game::HiddenTile>("Tile");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inverse ? "inverse, " : "plain, ") + "Switch(" + Json(c.switchOn) + ")");
        t->inverse = c.inverse;
        t->Switch(!c.switchOn);  // from the other state
        t->Switch(c.switchOn);
        EXPECT_EQ(t->isOn, c.shown);
        EXPECT_EQ(t->GetComponent<engine::BoxCollider2D>()->enabled, c.shown);
        EXPECT_EQ(t->GetComponent<engine::SpriteRenderer>()->enabled, c.shown);
    }
}

// Through the physics world: while the character stands on the button, a crate resting on
// a plain tile falls through it and lands on the inverse tile below, which has come.
TEST_F(ButtonTileTest, PressedTilesButtonLetsBodiesThroughItsTiles) {
    auto tileAt = [](const std::string& name, const std::string& y, bool inverse) {
        return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "position": [0, )" + y + R"(],
          "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                         {"type": "HiddenTile", "inverse": )" + Json(inverse) + "}]}";
    };
    WriteObjects("tiles", {Button("Button", "HideTilesButton", R"(, "tiles": ["#Plain", "#Inverse"])", "[5, 0]"),
                           tileAt("Plain", "0", false), tileAt("Inverse", "-3", true), Box("Player", "Player", 10),
                           R"({"name": "Crate", "tag": "Crate", "position": [0, 0.9],
                               "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})"});
    engine->LoadSceneNow("tiles");
    Seconds(0.5);
    engine::Ref<engine::SceneObject> crate = Root("Crate");
    EXPECT_NEAR(crate->transform.Position().y, 0.9f, 0.02f) << "rests on the plain tile";
    MoveTo(*Root("Player"), 5, 0);
    Seconds(1.5);
    EXPECT_TRUE(Get<game::HideTilesButton>("Button")->isOn);
    EXPECT_NEAR(crate->transform.Position().y, -2.1f, 0.02f) << "rests on the inverse tile";
}

}  // namespace
