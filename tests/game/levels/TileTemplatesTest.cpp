// SPDX-License-Identifier: MIT
// The tile templates of the content folder, built and tapped as a level would: the
// templates carry what their components rely on, and a tap through the level screen (a
// replay line, screen pixels) reaches a tile that is still invisible.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/tiles/FarHideTile.h"
#include "game/tiles/FloorTile.h"
#include "game/tiles/TapActivateTile.h"
#include "game/tiles/TapDestroyTile.h"
#include "support/TempDir.h"

namespace {

const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

class TileTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {}

    void MakeEngine(std::vector<engine::ReplayEvent> events = {}) {
        app::Options o;
        o.dataDir = kContent.string();
        o.userDir = userDir.Path().string();
        e = app::CreateEngine(o);
        e->AdoptSystem(std::make_unique<engine::ReplayInput>(std::move(events)));
        engine::InstallHeadlessSystems(*e);
    }
    engine::Ref<engine::SceneObject> Place(const std::string& name, engine::Vec2 at) {
        return e->Instantiate(engine::ContentLoader::Of(*e).LoadTemplate(name), {at, 0}, 0);
    }
    void Seconds(double s) {
        for (int i = 0; i < int(s * 30 + 0.5); ++i) e->RunFrame(1.0f / 30);
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
};

}  // namespace

TEST_F(TileTemplatesTest, EachTileTemplateCarriesWhatItsComponentNeeds) {
    MakeEngine();
    {
        auto floor = Place("tiles/Floor", {0, 0});
        auto tile = floor->GetComponent<game::FloorTile>();
        ASSERT_TRUE(tile);
        ASSERT_GE(tile->sprites.size(), 2u);
        const auto shown = floor->GetComponent<engine::SpriteRenderer>()->sprite;
        EXPECT_TRUE(std::count(tile->sprites.begin(), tile->sprites.end(), shown)) << "shows one of its looks";
        EXPECT_FALSE(floor->GetComponent<engine::BoxCollider2D>()->isTrigger);
    }
    {
        auto tap = Place("tiles/TapActivateTile", {2, 0});
        ASSERT_TRUE(tap->GetComponent<game::TapActivateTile>());
        EXPECT_TRUE(tap->GetComponent<engine::BoxCollider2D>()->isTrigger) << "must let bodies through at first";
        EXPECT_EQ(tap->GetComponent<engine::SpriteRenderer>()->color.a, 0);
        EXPECT_TRUE(tap->GetComponent<engine::SpriteRenderer>()->sprite);
        // The glint stays in sight while the tile is hidden.
        auto glints = tap->GetComponentsInChildren<engine::SpriteRenderer>();
        ASSERT_EQ(glints.size(), 2u);
        EXPECT_TRUE(glints[1]->sprite);
        EXPECT_GT(glints[1]->color.a, 0);
    }
    {
        auto brittle = Place("tiles/TapDestroyTile", {4, 0});
        ASSERT_TRUE(brittle->GetComponent<game::TapDestroyTile>());
        EXPECT_FALSE(brittle->GetComponent<engine::BoxCollider2D>()->isTrigger);
        EXPECT_TRUE(brittle->GetComponent<engine::SpriteRenderer>()->sprite);
    }
    {
        auto far = Place("tiles/FarHideTile", {6, 0});
        ASSERT_TRUE(far->GetComponent<game::FarHideTile>());
        EXPECT_EQ(far->GetComponent<game::FarHideTile>()->radius, 5);
        EXPECT_TRUE(far->GetComponent<engine::SpriteRenderer>()->sprite);
    }
}

// The level's camera and screen, a floor, an untapped block at x -3 and one at x 3 that a
// replay taps at 0.2 s; two boxes dropped over them at 0.5 s.
TEST_F(TileTemplatesTest, ATapThroughTheLevelScreenShowsTheHiddenBlockUnderIt) {
    // The camera shows 6.375 units above and below the origin: 720 / 12.75 pixels a unit on
    // the replay's 1280 x 720 screen, so (3, -1) is at pixel (809, 416), top-left origin.
    std::istringstream replay("0.20 tap 809 416\n");
    MakeEngine(engine::ParseReplay(replay, "tap"));
    Place("Camera", {0, 0});
    Place("LevelUI", {0, 0});
    for (int x = -6; x <= 6; ++x) Place("tiles/Floor", {float(x), -4});
    auto untapped = Place("tiles/TapActivateTile", {-3, -1});
    auto tapped = Place("tiles/TapActivateTile", {3, -1});
    Seconds(0.5);
    EXPECT_EQ(untapped->GetComponent<engine::SpriteRenderer>()->color.a, 0);
    EXPECT_EQ(tapped->GetComponent<engine::SpriteRenderer>()->color.a, 1);

    std::vector<engine::Ref<engine::SceneObject>> boxes;
    for (float x : {-3.0f, 3.0f}) {
        auto box = e->CreateObject("Box");
        box->transform.SetPosition({x, 1, 0});
        box->AddComponent<engine::Body2D>();
        box->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        boxes.push_back(box);
    }
    Seconds(2);
    EXPECT_NEAR(boxes[0]->transform.Position().y, -3.1f, 0.02f) << "through the hidden block onto the floor";
    EXPECT_NEAR(boxes[1]->transform.Position().y, -0.1f, 0.02f) << "on the block the tap showed";
}
