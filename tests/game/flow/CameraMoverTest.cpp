// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"

using flowtest::FlowTest;

namespace {

class CameraMoverTest : public FlowTest {
protected:
    // A level with the character held at `characterAt` (no gravity) and a camera object.
    void StartLevel(const std::string& characterAt, const std::string& cameraAt) {
        WritePlayer(0, 0);
        WriteLevel("1", characterAt, R"(, {"name": "Camera", "position": )" + cameraAt +
                                          R"(, "components": [{"type": "CameraMover"}]})");
        WriteLevel("2");
        engine->LoadSceneNow("1");
    }
    engine::Vec3 CameraPosition() {
        for (auto& o : engine->AllRootObjects())
            if (o->name == "Camera") return o->transform.Position();
        ADD_FAILURE() << "no camera";
        return {};
    }
};

}  // namespace

// Set in the very first frame, wherever the camera was placed; only its y changes.
TEST_F(CameraMoverTest, ScreenByHeightTable) {
    struct Case {
        const char* what;
        std::string characterAt, cameraAt;
        float cameraY;
    };
    const std::vector<Case> cases = {
        {"exactly at 6: the lower screen", "[1, 6]", "[3, 12, -10]", 0},
        {"just above 6: the upper screen", "[1, 6.01]", "[3, 0, -10]", 12},
        {"a camera placed at 5, character low", "[1, 0.6]", "[3, 5, -10]", 0},
        {"a camera placed at 5, character high", "[1, 9]", "[3, 5, -10]", 12},
        {"at 18 exactly: still the upper screen", "[-7, 18]", "[3, 12, -10]", 12},
        {"above the upper screen: the one over it", "[-7, 18.01]", "[3, 12, -10]", 24},
        {"far above: as high as it takes", "[-7, 66]", "[3, 12, -10]", 60},
        {"below the floor line", "[1, -4]", "[3, 0, -10]", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        StartLevel(c.characterAt, c.cameraAt);
        Frames(1);
        ASSERT_TRUE(Player());
        EXPECT_EQ(CameraPosition(), (engine::Vec3{3, c.cameraY, -10}));
        Frames(5);
        EXPECT_EQ(CameraPosition(), (engine::Vec3{3, c.cameraY, -10}));
    }
}

// Crossing 6 either way jumps the camera in the same frame; once the character is gone
// the camera stays on the screen it showed last, without a character to follow.
TEST_F(CameraMoverTest, FollowsTheCharacterAcrossAndStaysAfterItsDeath) {
    StartLevel("[0, 0.6]", "[0, 0, -10]");
    Frames(1);
    engine::Transform& character = Player()->transform();
    character.SetPosition({2, 6.5f, 0});
    Frames(1);
    EXPECT_EQ(CameraPosition(), (engine::Vec3{0, 12, -10}));
    character.SetPosition({2, 5.5f, 0});
    Frames(1);
    EXPECT_EQ(CameraPosition(), (engine::Vec3{0, 0, -10}));

    character.SetPosition({-4, 8, 0});
    Frames(1);
    Player()->Kill();
    Frames(3);
    ASSERT_FALSE(Player());
    EXPECT_EQ(CameraPosition(), (engine::Vec3{0, 12, -10}));
}

// A card kept to the lower screen goes when the view scrolls up and comes back with it; once
// the character is gone it stays as it was.
TEST_F(CameraMoverTest, ACardKeptToTheLowerScreenGoesWithIt) {
    WritePlayer(0, 0);
    WriteLevel("1", "[0, 0.6]",
               R"(, {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "CameraMover"}]})"
               R"(, {"name": "Rule", "components": [{"type": "ShowOnScreen", "shown": "#card"}],)"
               R"(   "children": [{"name": "Card", "id": "card"}]})");
    WriteLevel("2");
    engine->LoadSceneNow("1");
    Frames(1);
    std::shared_ptr<engine::SceneObject> card;
    for (auto& o : engine->AllRootObjects())
        if (o->name == "Rule") card = o->Children().at(0);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->ActiveSelf());

    engine::Transform& character = Player()->transform();
    const struct {
        float y;
        bool shown;
    } steps[] = {{6.5f, false}, {30, false}, {5.5f, true}, {9, false}};
    for (const auto& s : steps) {
        character.SetPosition({2, s.y, 0});
        Frames(1);
        EXPECT_EQ(card->ActiveSelf(), s.shown) << "character at y " << s.y;
        EXPECT_EQ(CameraPosition().y == 0, s.shown) << "card and camera disagree at y " << s.y;
    }
    Player()->Kill();
    Frames(3);
    ASSERT_FALSE(Player());
    EXPECT_FALSE(card->ActiveSelf());
}
