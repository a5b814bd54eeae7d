// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "game/hazards/HazardsFixture.h"

using game::RifleScope;

namespace {

// Level "1": the character on the floor at x = 0, a crate at x = -4, the scope's trigger at
// x = 4, and the sight: a canvas over the screen whose "Scope" takes the pointer and moves
// its 50-pixel "Crosshair".
class RifleScopeTest : public hazardstest::HazardsTest {
protected:
    static std::string ScopeObjects() {
        return R"(,
          {"name": "Crate", "tag": "Crate", "position": [-4, 0.45],
           "components": [{"type": "Body2D"}, {"type": "BoxCollider2D", "size": [0.9, 0.9]}]},
          {"name": "Trigger", "position": [4, 0.5],
           "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "ActivateScopeTrigger"}]},
          {"name": "UI", "components": [{"type": "Canvas"}],
           "children": [{"name": "Scope",
             "components": [{"type": "Image", "color": "#FFFFFF00"}, {"type": "RifleScope", "scopeObj": "#cross"}],
             "children": [{"name": "Crosshair", "id": "cross",
                           "components": [{"type": "UIRect", "sizeDelta": [50, 50]}]}]}]})";
    }
    void StartLevel() {
        WriteLevel("1", "[0, 0.6]", CameraObject() + Sounds() + ScopeObjects());
        WriteLevel("2");
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
        scope = Find("Scope");
        crosshair = Find("Crosshair");
        ASSERT_TRUE(scope && crosshair);
    }
    engine::Ref<engine::SceneObject> scope, crosshair;
};

}  // namespace

// The sight registers and hides itself before the first frame. A crate in the trigger does
// nothing; the character puts the sight in play and the trigger goes.
TEST_F(RifleScopeTest, OnlyTheCharacterTakesUpTheScope) {
    StartLevel();
    EXPECT_TRUE(RifleScope::thisObj() == scope.Get());
    EXPECT_FALSE(scope->ActiveSelf());
    EXPECT_FALSE(RifleScope::isActive());

    MoveTo(*Find("Crate"), 4, 0.45f);
    Seconds(0.5);
    EXPECT_FALSE(RifleScope::isActive());
    EXPECT_FALSE(scope->ActiveSelf());
    EXPECT_TRUE(Find("Trigger"));

    MoveTo(*Find("Crate"), -4, 0.45f);
    MoveTo(Player()->Object(), 4, 0.5f);
    Seconds(0.2);
    EXPECT_TRUE(RifleScope::isActive());
    EXPECT_TRUE(scope->ActiveSelf());
    EXPECT_FALSE(Find("Trigger"));
    EXPECT_FALSE(Player()->killed) << "the crosshair starts in the middle of the screen, over nothing";
}

// The crosshair goes to the press at once, in screen pixels whatever the drawing size, and the
// shot comes at the next physics step only over a collider of the "Player" layer: the crate
// (Default) and the floor (Ground) under the character's feet are misses. After a miss, a drag
// onto the character kills it.
TEST_F(RifleScopeTest, AimsInScreenPixelsAndShootsOnlyThePlayerLayer) {
    struct Case {
        const char* what;
        int width, height;
        engine::Vec3 pressAt;  // a world point
        bool kills;
    };
    const std::vector<Case> cases = {
        {"the character, 1280 x 720", 1280, 720, {0.2f, 0.7f, 0}, true},
        {"the character, a display of twice the pixel density", 2560, 1440, {-0.3f, 0.3f, 0}, true},
        {"the character, a tall phone held upright", 1080, 2340, {0, 0.5f, 0}, true},
        {"the crate, 1280 x 720", 1280, 720, {-4, 0.45f, 0}, false},
        {"the floor under the feet, twice the density", 2560, 1440, {0, -0.1f, 0}, false},
        {"the open sky, a lowered resolution", 640, 360, {2, 4, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        engine::GraphicsDevice::Of(*engine).SetResolution(c.width, c.height, false);
        StartLevel();
        Seconds(0.3);  // settled on the floor
        RifleScope::Activate();
        ASSERT_TRUE(scope->ActiveSelf());
        const std::uint64_t shotsBefore = Shots();

        const engine::Vec2 press = ScreenOf(c.pressAt);
        Pointer(Phase::Down, press);
        EXPECT_NEAR(ScreenPointOf(*crosshair).x, press.x, 0.01f);
        EXPECT_NEAR(ScreenPointOf(*crosshair).y, press.y, 0.01f);
        EXPECT_EQ(Player()->killed, c.kills);
        EXPECT_EQ(Shots() - shotsBefore, c.kills ? 1u : 0u);
        if (c.kills) continue;

        Frames(3);
        EXPECT_FALSE(Player()->killed);
        const engine::Vec2 onCharacter = ScreenOf(PlayerPosition());
        Pointer(Phase::Drag, onCharacter);
        EXPECT_NEAR(ScreenPointOf(*crosshair).x, onCharacter.x, 0.01f);
        EXPECT_NEAR(ScreenPointOf(*crosshair).y, onCharacter.y, 0.01f);
        EXPECT_TRUE(Player()->killed);
        EXPECT_EQ(Shots() - shotsBefore, 1u);
        Pointer(Phase::Up, onCharacter);
    }
}

// The scope of the last level is gone: the trigger of a level without a scope sets `active`,
// shows nothing and breaks nothing.
TEST_F(RifleScopeTest, ActivatingWithoutAScopeShowsNothing) {
    StartLevel();
    WriteLevel("3", "[4, 0.6]", CameraObject() + R"(,
      {"name": "Trigger", "position": [4, 0.5],
       "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "ActivateScopeTrigger"}]})");
    engine->LoadSceneNow("3");
    Seconds(0.3);
    EXPECT_TRUE(RifleScope::isActive());
    EXPECT_FALSE(RifleScope::thisObj());
    EXPECT_FALSE(RifleScope::thisObj()->ActiveSelf()) << "the old scope was not shown again";
    EXPECT_FALSE(Find("Trigger"));
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->killed);
}
