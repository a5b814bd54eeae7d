// SPDX-License-Identifier: MIT
// The repository's scope and water templates and the level UI, loaded from content/ into two
// small levels with the real character: they build, and they work for the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"
#include "game/hazards/HazardsFixture.h"
#include "support/SceneError.h"

using game::RifleScope;
using game::Water;

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

class HazardTemplatesTest : public hazardstest::HazardsTest {
protected:
    HazardTemplatesTest() {
        // The real templates, sprites and camera profiles (the character's too), over the
        // fixture's own.
        for (const char* folder : {"templates", "sprites", "postprocess"})
            std::filesystem::copy(kContent / folder, dir / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace

// A stretch of water across the floor with a bubble in it: the air bar of the level UI shows
// the draining air, and the character walks through the water into the bubble and breathes.
TEST_F(HazardTemplatesTest, WaterBubbleAndAirBar) {
    WriteLevel("1", "[-3, 0.6]", R"(, {"template": "Camera"})" + Sounds() + R"(,
      {"template": "Water", "children": [{"name": "Sea", "grid": {"origin": [-5, 0],
         "legend": {"~": "tiles/WaterSurface", "w": "tiles/WaterDeep"},
         "rows": ["~~~~~~~~~~", "wwwwwwwwww"]}}]},
      {"template": "Oxygen", "name": "Bubble", "position": [1, 0.5]},
      {"template": "LevelUI"})");
    engine->LoadSceneNow("1");
    Seconds(1);
    ASSERT_TRUE(Player());
    EXPECT_TRUE(Water::isActive());
    engine::Ref<engine::SceneObject> bar = Find("AirSlider");
    ASSERT_TRUE(bar);
    engine::Ref<engine::SceneObject> fill = Find("Fill");
    EXPECT_NEAR(Water::air(), 1 - 30 * Water::kDrainPerSecond * kFrame, 1e-4f);
    EXPECT_EQ(bar->GetComponent<engine::Slider>()->Value(), Water::air());
    EXPECT_EQ(fill->GetComponent<engine::UIRect>()->anchorMax.x, Water::air());

    Water::air() = 0.2f;
    Hold("Right");
    Seconds(1.2);
    EXPECT_GT(PlayerPosition().x, 2) << "the water does not hold the character back";
    EXPECT_GT(Water::air(), 0.25f);
    EXPECT_EQ(Breaths(), 1u);
    EXPECT_EQ(fill->GetComponent<engine::UIRect>()->anchorMax.x, Water::air());
}

// The character walks into the scope lying on the floor: the sight comes up, away from the
// character. The on-screen controls still work over it; a press anywhere else moves the
// crosshair, and on the character it fires once. A level without water loses its air bar.
TEST_F(HazardTemplatesTest, ScopeTriggerSightAndShot) {
    WriteLevel("1", "[-2, 0.6]", R"(, {"template": "Camera"})" + Sounds(1) + R"(,
      {"template": "ActivateScopeTrigger", "name": "Pickup", "position": [2, 0.5]},
      {"template": "RifleScope"},
      {"template": "LevelUI"})");
    engine->LoadSceneNow("1");
    Frames(2);
    engine::Ref<engine::SceneObject> scope = Find("Scope");
    ASSERT_TRUE(RifleScope::thisObj().IsSet());
    EXPECT_FALSE(RifleScope::thisObj()->ActiveSelf());
    EXPECT_FALSE(Find("AirSlider"));

    Hold("Right");
    for (int i = 0; i < 60 && !RifleScope::isActive(); ++i) Frames(1);
    Release("Right");
    Frames(1);
    ASSERT_TRUE(RifleScope::isActive());
    EXPECT_TRUE(RifleScope::thisObj()->ActiveSelf());
    EXPECT_FALSE(Find("Pickup"));
    engine::Ref<engine::SceneObject> crosshair = Find("Crosshair");
    ASSERT_TRUE(crosshair);
    const auto drawn = [&] { return crosshair->GetComponent<engine::Image>()->enabled; };
    Seconds(0.5);
    // The level's title lies where the crosshair starts: shown again, it hides the sight.
    engine::Ref<engine::SceneObject> title = Find("TitleCard");
    ASSERT_TRUE(title);
    title->SetActive(false);
    Frames(1);
    EXPECT_TRUE(drawn()) << "no sight to aim with";
    title->SetActive(true);
    title->GetComponent<engine::Image>()->color.a = 1;
    Frames(1);
    EXPECT_FALSE(drawn()) << "the crosshair crosses the title card";
    title->SetActive(false);
    Frames(1);
    ASSERT_TRUE(drawn());
    ASSERT_TRUE(Player());
    EXPECT_FALSE(Player()->killed);

    // The left control, drawn over the sight, takes its press.
    const engine::Vec2 aimBefore = ScreenPointOf(*crosshair);
    const float xBefore = PlayerPosition().x;
    const engine::ScreenRect left = engine::LayoutRect(*Find("Left"), ScreenSize());
    Pointer(Phase::Down, {left.Center().x, ScreenSize().y - left.Center().y});
    Seconds(0.3);
    EXPECT_LT(PlayerPosition().x, xBefore - 0.5f);
    EXPECT_EQ(ScreenPointOf(*crosshair).x, aimBefore.x);
    EXPECT_EQ(ScreenPointOf(*crosshair).y, aimBefore.y);
    Pointer(Phase::Up, {left.Center().x, ScreenSize().y - left.Center().y});
    Seconds(0.3);

    // Onto the character, and held there: the shot is heard and seen at once, the splat
    // follows a quarter of a second later.
    engine::Ref<engine::SceneObject> flash = Find("Flash");
    ASSERT_TRUE(flash);
    EXPECT_FALSE(flash->ActiveSelf());
    const engine::Vec2 onCharacter = ScreenOf(PlayerPosition());
    Pointer(Phase::Down, onCharacter);
    EXPECT_EQ(Shots(), 1u);
    EXPECT_TRUE(flash->ActiveInHierarchy()) << "the shot seen";
    EXPECT_FALSE(Player()->killed) << "not in the very frame of the shot";
    EXPECT_TRUE(drawn()) << "the shot is seen at the crosshair";
    Frames(5);  // 0.17 s
    EXPECT_FALSE(flash->ActiveSelf()) << "a flash, not a lamp";
    EXPECT_FALSE(drawn()) << "the sight outlived its shot";
    EXPECT_FALSE(Player()->killed);
    Frames(3);  // 0.27 s
    EXPECT_TRUE(Player()->killed);
    Seconds(2);
    EXPECT_EQ(Shots(), 1u) << "what is left of the character is not on the Player layer";
    EXPECT_EQ(CountRoots("DeadPlayer"), 1);
    EXPECT_EQ(Plays("sounds/splat.wav"), 1u);
    EXPECT_FALSE(drawn()) << "the crosshair stays over the body";
}

// What the hazards' code relies on is checked when a level is read: a level that lacks it
// never starts.
TEST_F(HazardTemplatesTest, ContentThatLacksWhatAHazardNeedsIsRefused) {
    struct Case {
        const char* object;
        const char* message;
    };
    const std::vector<Case> cases = {
        {R"({"name": "Sight", "components": [{"type": "Image"}, {"type": "RifleScope"}]})",
         "objects/Sight (RifleScope).scopeObj: required setting not given"},
        {R"({"name": "Sight", "id": "s", "components": [{"type": "RifleScope", "scopeObj": "#s"}]})",
         "objects/Sight (RifleScope): its object has no Image component, which RifleScope needs"},
        {R"({"name": "Pickup", "components": [{"type": "ActivateScopeTrigger"}]})",
         "objects/Pickup (ActivateScopeTrigger): its object has no BoxCollider2D component, which "
         "ActivateScopeTrigger needs"},
        {R"({"name": "Bubble", "components": [{"type": "Oxygen"}]})",
         "objects/Bubble (Oxygen): its object has no BoxCollider2D component, which Oxygen needs"},
        {R"({"name": "Bar", "components": [{"type": "AirSlider"}]})",
         "objects/Bar (AirSlider): its object has no Slider component, which AirSlider needs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testsupport::SceneError(*engine, std::string(R"({"objects": [)") + c.object + "]}"),
                  dir.Path().filename().string() + "/scenes/broken.json: " + c.message);
}
