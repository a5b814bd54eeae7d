// SPDX-License-Identifier: MIT
// The menu's secret door on the real content: the two stored flags through scene loads, the
// button's UI twin over its tile on every window shape, and the credits behind the door.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UILayout.h"
#include "game/flow/Credits.h"
#include "game/tiles/Door.h"
#include "game/tiles/MenuDoor.h"
#include "support/FindComponent.h"
#include "support/TempDir.h"

namespace {

using game::MenuDoor;

// Fixture that runs the real content headless on a temporary user folder and drives the menu's
// door through its two stored flags, MENU_BUTTON_PROP and MENU_DOOR_PROP. A test stores a flag or
// clicks an object by name, loads a scene or runs frames until the menu is back, then reads the
// flags, the tile with its UI twin, and the door. Each load of the menu builds new objects, so the
// helpers search the scene anew on every call.
class MenuDoorTest : public ::testing::Test {
protected:
    // The events go in as the engine is made, so a derived fixture must fill them before it calls
    // this; left empty, no input is replayed.
    void SetUp() override { e = realcontent::MakeEngine(userDir.Path(), events); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e->RunFrame(realcontent::kFrame);
    }
    // The frame after the load gives the new scene's objects their first update, in which the
    // flags are read and cleared.
    void Load(const std::string& scene) {
        e->LoadSceneNow(scene);
        Frames(1);
    }
    int Flag(const char* key) const { return e->GetPrefs().GetInt(key); }
    void SetFlag(const char* key, int v) { e->GetPrefs().SetInt(key, v); }

    engine::SceneObject* Find(const std::string& name) const {
        // Depth first, a parent before its children: with several objects of one name the first
        // one met is returned.
        for (const auto& root : e->AllRootObjects())
            if (engine::SceneObject* o = FindIn(*root, name)) return o;
        return nullptr;
    }
    static engine::SceneObject* FindIn(engine::SceneObject& o, const std::string& name) {
        if (o.name == name) return &o;
        for (const auto& child : o.Children())
            if (engine::SceneObject* found = FindIn(*child, name)) return found;
        return nullptr;
    }
    template <class T>
    engine::Ref<T> FindInScene() const {
        return testsupport::FindComponent<T>(*e);
    }
    engine::SceneObject* Tile() const { return Find("Menu Door Button"); }
    engine::SceneObject* Twin() const { return Find("UI Menu Door Button"); }
    // Needs a scene with a MenuDoor in it. The Ref belongs to the menu loaded now; after a reload,
    // ask again.
    engine::Ref<game::Door> MenuDoorsDoor() const { return FindInScene<MenuDoor>()->door; }
    // Calls the button's click directly, with no pointer or layout involved; the named object must
    // be in the scene.
    void ClickOn(const std::string& name) { Find(name)->GetComponent<engine::Button>()->Click(); }

    std::vector<engine::ReplayEvent> events;
    testsupport::TempDir userDir;
    // Declared last, so destroyed first: the engine is gone before the folder it saves into.
    std::unique_ptr<engine::Engine> e;
};

}  // namespace

TEST_F(MenuDoorTest, TheTitleOffersTheDoorsButtonForOneLoadOfTheMenu) {
    Load("Menu");
    EXPECT_EQ(Tile(), nullptr) << "no flag: the tile is removed before anything is shown";
    EXPECT_EQ(Twin(), nullptr) << "and its UI twin with it";

    ClickOn("Title Knock");  // MenuDoor.OnClick, and the menu comes back
    EXPECT_EQ(Flag(MenuDoor::MENU_BUTTON_PROP), 1);
    // The click only stores the flag and asks for the menu; the load itself happens in these
    // frames.
    Frames(2);
    ASSERT_NE(Tile(), nullptr);
    ASSERT_NE(Twin(), nullptr);
    EXPECT_EQ(Flag(MenuDoor::MENU_BUTTON_PROP), 0) << "the twin clears the flag once set up";
    const auto button = Tile()->GetComponent<game::MenuDoorButton>();
    EXPECT_TRUE(button->offSprite->ActiveSelf()) << "the tile shows as placed: off";
    EXPECT_FALSE(button->onSprite->ActiveSelf());

    Load("Menu");
    EXPECT_EQ(Tile(), nullptr) << "the offer lasts one load";
    EXPECT_EQ(Twin(), nullptr);
}

TEST_F(MenuDoorTest, PressingTheButtonOpensTheDoorAtTheNextStartOfTheMenu) {
    SetFlag(MenuDoor::MENU_BUTTON_PROP, 1);
    Load("Menu");
    ASSERT_NE(Twin(), nullptr);
    // Kept from the menu in which the button is pressed, to show that this door stays shut; the
    // later checks look up the new menu's door.
    const engine::Ref<game::Door> door = MenuDoorsDoor();
    EXPECT_FALSE(door->isOpen());

    // Pressed twice, through the twin and on the tile itself: the flag is stored each time.
    ClickOn("UI Menu Door Button");
    EXPECT_EQ(Flag(MenuDoor::MENU_DOOR_PROP), 1);
    EXPECT_TRUE(Tile()->GetComponent<game::MenuDoorButton>()->isOn) << "switched on";
    EXPECT_FALSE(door->isOpen()) << "the door is not opened now";
    // Back to 0, so that the 1 read below can only come from the second press. No frame has run
    // since the click, so the tile is still the same one.
    SetFlag(MenuDoor::MENU_DOOR_PROP, 0);
    Tile()->GetComponent<game::MenuDoorButton>()->OnPointerDown({});
    EXPECT_EQ(Flag(MenuDoor::MENU_DOOR_PROP), 1);

    Frames(2);  // the twin's click brings the menu back
    EXPECT_TRUE(MenuDoorsDoor()->isOpen()) << "the new menu's door opens as it starts";
    EXPECT_EQ(Flag(MenuDoor::MENU_DOOR_PROP), 0) << "and clears the flag";
    // The twin cleared the button flag during the first load, so the menu that comes back offers
    // no tile.
    EXPECT_EQ(Tile(), nullptr);

    Load("Menu");
    EXPECT_FALSE(MenuDoorsDoor()->isOpen()) << "once: the next menu's door stays as placed, closed";
}

TEST_F(MenuDoorTest, ALevelClearsTheButtonFlagAndKeepsTheDoorFlag) {
    SetFlag(MenuDoor::MENU_BUTTON_PROP, 1);
    SetFlag(MenuDoor::MENU_DOOR_PROP, 1);
    Load("1");
    // Both flags went in as 1; the level takes back the offer of the button but not a press
    // already made.
    EXPECT_EQ(Flag(MenuDoor::MENU_BUTTON_PROP), 0);
    EXPECT_EQ(Flag(MenuDoor::MENU_DOOR_PROP), 1);
    Load("Menu");
    EXPECT_EQ(Tile(), nullptr);
    EXPECT_TRUE(MenuDoorsDoor()->isOpen()) << "a door flag set before the level still opens the door";
}

TEST_F(MenuDoorTest, TheCreditsLieBehindTheOpenDoorAndTheWayBackLeavesItOpen) {
    Load("Menu");
    auto doorway = FindInScene<game::CreditsDoorway>();
    doorway->OnPointerDown({});
    Frames(1);
    EXPECT_EQ(e->ActiveSceneName(), "Menu") << "the closed door leads nowhere";

    SetFlag(MenuDoor::MENU_DOOR_PROP, 1);
    Load("Menu");
    // Looked up again: the doorway found above went with the menu that the second load replaced.
    FindInScene<game::CreditsDoorway>()->OnPointerDown({});
    Frames(1);
    ASSERT_EQ(e->ActiveSceneName(), "Credits");
    ASSERT_NE(Find("Makers"), nullptr);

    ClickOn("BackButton");
    Frames(2);
    ASSERT_EQ(e->ActiveSceneName(), "Menu");
    // The flag set by the test was good for one start of the menu and is spent, so the door stands
    // open here because of the way back from the credits.
    EXPECT_TRUE(MenuDoorsDoor()->isOpen()) << "out through the same door, so the credits are a tap away again";
    EXPECT_EQ(Flag(MenuDoor::MENU_DOOR_PROP), 0);
}

class MenuDoorTapTest : public MenuDoorTest {
protected:
    // The pixel worked out: 1280 / 2 + 381 * 2/3 = 894 across, and 720 / 2 + 300 * 2/3 = 560 down,
    // since -300 lies below the centre. The script must be in place before the base SetUp hands it
    // to the engine.
    void SetUp() override {
        // At 1280 x 720 the twin's centre is (381, -300) reference pixels from the screen's
        // centre at a scale of 2/3: pixel (894, 560) from the top left.
        events = realcontent::Script("0.2 tap 894 560\n", "tap");
        MenuDoorTest::SetUp();
    }
};

TEST_F(MenuDoorTapTest, ATapOnTheTileReachesTheButtonOnEveryWindowShape) {
    SetFlag(MenuDoor::MENU_BUTTON_PROP, 1);
    // One frame only, well short of 0.2 s: the tap is still to come while the shapes are compared.
    Load("Menu");
    engine::SceneObject* tile = Tile();
    ASSERT_NE(tile, nullptr);
    const engine::Ref<engine::Camera> camera = engine::Camera::Main(*e);
    // The twin covers the tile's plate on every window shape: both go through the screen's centre.
    for (engine::Vec2 screen : {engine::Vec2{1280, 720}, {1440, 1080}, {2560, 1080}, {700, 700}, {640, 1000}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const engine::ScreenRect r = engine::LayoutRect(*Twin(), screen);
        // The plate is drawn 0.3 units below the tile's own position, and the twin lies over the
        // plate.
        const engine::Vec3 plate = tile->transform.Position() + engine::Vec3{0, -0.3f, 0};
        const engine::Vec2 p = camera->WorldToScreenPoint(plate, screen);
        // WorldToScreenPoint counts y from the bottom and LayoutRect from the top, so one is
        // turned over before they are compared.
        const float fromTop = screen.y - p.y;
        EXPECT_GT(p.x, r.x);
        EXPECT_LT(p.x, r.x + r.w);
        EXPECT_GT(fromTop, r.y);
        EXPECT_LT(fromTop, r.y + r.h);
    }
    Frames(10);  // the tap at 0.2 s
    EXPECT_EQ(Flag(MenuDoor::MENU_DOOR_PROP), 0) << "the tap brought the menu back, whose door took the flag";
    // The flag would read 0 without a tap as well; the open door is what proves that the tap
    // landed.
    EXPECT_TRUE(MenuDoorsDoor()->isOpen());
}
