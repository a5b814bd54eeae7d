// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIPointerRouter.h"
#include "engine/ui/UIFixture.h"
#include "game/tiles/DoorButton.h"
#include "game/tiles/TilesFixture.h"

namespace {

// A touch door button at (2, 2) that holds two doors, and a "Player" box parked at (10, 2).
// A finger goes down and up at (2.4, 2.4), on the button's trigger and clear of the box
// standing on the button.
class TouchDoorTest : public tilestest::TilesTest {
protected:
    TouchDoorTest() {
        engine->AddSystem(&pointers);
        // The world point is the screen point (origin at the bottom left) divided by 100.
        systems.router->GetHooks().screenToWorld = [](engine::Vec2 s) { return engine::Vec2{s.x / 100, s.y / 100}; };
        WriteObjects("touch", {R"({"name": "Button", "position": [2, 2],
           "components": [{"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
                          {"type": "DoorButton", "offSprite": "#off", "onSprite": "#on", "doors": ["#A", "#B"]},
                          {"type": "TouchDoor"}],
           "children": [{"name": "Off", "id": "off", "components": [{"type": "SpriteRenderer"}]},
                        {"name": "On", "id": "on", "components": [{"type": "SpriteRenderer"}]}]})",
                               DoorObject("A", 5, 0, "[0, 6]"), DoorObject("B", 5, 0, "[3, 6]"),
                               R"({"name": "Player", "tag": "Player", "position": [10, 2],
           "components": [{"type": "Body2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})"});
        engine->LoadSceneNow("touch");
        Frames(1);
        button = Get<game::DoorButton>("Button");
        a = Get<game::Door>("A");
        b = Get<game::Door>("B");
    }
    ~TouchDoorTest() override { engine->RemoveSystem(&pointers); }

    void Finger(engine::PointerInput::Phase phase) {
        const float screenHeight = systems.router->ScreenSize(*engine).y;
        pointers.next.push_back({phase, 1, {240, screenHeight - 240}});
        Frames(1);
    }
    void Act(const std::string& what) {
        using Phase = engine::PointerInput::Phase;
        if (what == "finger down") Finger(Phase::Down);
        if (what == "finger up") Finger(Phase::Up);
        if (what == "player on" || what == "player off") {
            MoveTo(*Root("Player"), what == "player on" ? 2 : 10, 2);
            Frames(2);
        }
    }

    uitest::ScriptedPointers pointers;
    engine::Ref<game::DoorButton> button;
    engine::Ref<game::Door> a, b;
};

// The finger opens and closes the doors and leaves the button alone: no switch, no button
// sound. The doors play their own sound.
TEST_F(TouchDoorTest, FingerMovesTheDoorsNotTheButton) {
    const std::uint64_t clunks = ButtonSounds();
    Act("finger down");
    EXPECT_TRUE(a->isOpen());
    EXPECT_TRUE(b->isOpen());
    EXPECT_EQ(DoorSounds(), 1u) << "both doors asked in one frame: one slide";
    EXPECT_FALSE(button->isOn);
    EXPECT_TRUE(button->offSprite->ActiveSelf());
    EXPECT_FALSE(button->onSprite->ActiveSelf());
    Seconds(0.3);
    EXPECT_EQ(Look(*a), "....#");
    Act("finger up");
    EXPECT_FALSE(a->isOpen());
    EXPECT_FALSE(b->isOpen());
    EXPECT_EQ(DoorSounds(), 2u);
    EXPECT_EQ(ButtonSounds(), clunks);
}

// The finger and the button's trigger work the same doors independently: whichever acts
// last decides.
TEST_F(TouchDoorTest, FingerAndBodyAreIndependent) {
    struct Step {
        const char* what;
        bool doorsOpen;
        bool buttonOn;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"lifting the finger closes the doors while the player stands on the button",
         {{"finger down", true, false},
          {"player on", true, true},
          {"finger up", false, true},
          {"player off", false, false}}},
        {"stepping off closes them while the finger is still down",
         {{"player on", true, true},
          {"finger down", true, true},
          {"player off", false, false},
          {"finger up", false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            Act(s.what);
            EXPECT_EQ(a->isOpen(), s.doorsOpen);
            EXPECT_EQ(b->isOpen(), s.doorsOpen);
            EXPECT_EQ(button->isOn, s.buttonOn);
        }
    }
}

TEST_F(TouchDoorTest, PressingWhileClosingOpensFromTheClosedStage) {
    Act("finger down");
    Seconds(0.3);
    Act("finger up");
    Frames(2);
    ASSERT_EQ(Look(*a), "...#.") << "on the way down";
    Act("finger down");
    EXPECT_EQ(Look(*a), "#....");
    Seconds(0.3);
    EXPECT_EQ(Look(*a), "....#");
}

}  // namespace
