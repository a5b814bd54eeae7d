// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/flow/FlowFixture.h"

namespace {

// Checks how a far-hide tile fades with its distance from the character. One table drives
// everything: LoadTiles places a tile for each row at the spawn point plus the row's offset, and
// the tests then look the tiles up by the row's name and compare alpha. The first test needs the
// character still at its spawn; the second removes it and moves the tiles to show that alpha no
// longer follows distance.
struct FadeCase {
    const char* name;
    engine::Vec3 offset;  // from the character
    float radius;
    float alpha;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

// The offset (15, -20) is 25 long, so 5 / 25 = 0.2 sits exactly on the cut and still shows; at 26
// the quotient is about 0.19 and becomes 0. A tile on the spot divides by a distance of zero.
const FadeCase kFadeCases[] = {
    {"Twenty", {20, 0, 0}, 5, 0.25f},
    {"TwentyFiveIsTheLastShown", {15, -20, 0}, 5, 0.2f},
    {"TwentySixIsGone", {26, 0, 0}, 5, 0},
    {"DepthCounts", {0, 0, 20}, 5, 0.25f},
    {"InsideTheRadiusAboveOne", {2, 0, 0}, 5, 2.5f},
    {"OnTheSpotInfinite", {0, 0, 0}, 5, kInf},
    {"OwnRadius", {0, 4, 0}, 2, 0.5f},
};

// A character that floats where it spawns (no gravity), with far-hide tiles around it,
// tinted, without colliders.
class FarHideTileTest : public flowtest::FlowTest {
protected:
    // Must agree with the "[0, 3]" that LoadTiles writes into the level, or the distances in the
    // table no longer hold.
    static constexpr engine::Vec3 kSpawn{0, 3, 0};

    FarHideTileTest() { WritePlayer(0, 0); }

    void LoadTiles() {
        std::string tiles;
        for (const FadeCase& c : kFadeCases) {
            const engine::Vec3 p = kSpawn + c.offset;
            tiles += R"(, {"name": ")" + std::string(c.name) + R"(", "position": [)" + std::to_string(p.x) + ", " +
                     std::to_string(p.y) + ", " + std::to_string(p.z) + R"(],
                "components": [{"type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 1]},
                               {"type": "FarHideTile", "radius": )" + std::to_string(c.radius) + "}]}";
        }
        WriteLevel("1", "[0, 3]", tiles);
        WriteLevel("2");
        engine->LoadSceneNow("1");
    }
    engine::Ref<engine::SpriteRenderer> Tile(const char* name) {
        for (auto& root : engine->AllRootObjects())
            if (root->name == name) return root->GetComponent<engine::SpriteRenderer>();
        return {};
    }
};

}  // namespace

TEST_F(FarHideTileTest, AlphaIsRadiusOverDistanceCutBelowAFifth) {
    LoadTiles();
    Frames(3);
    ASSERT_TRUE(Player());
    ASSERT_EQ(PlayerPosition(), kSpawn);
    for (const FadeCase& c : kFadeCases) {
        const engine::Color color = Tile(c.name)->color;
        // EXPECT_FLOAT_EQ counts the largest finite float as nearly equal to infinity, so infinity
        // needs the exact comparison.
        if (std::isinf(c.alpha))
            EXPECT_EQ(color.a, c.alpha) << c.name;  // not merely huge: drawing makes it opaque
        else
            EXPECT_FLOAT_EQ(color.a, c.alpha) << c.name;
        EXPECT_EQ((engine::Color{color.r, color.g, color.b, 1}), (engine::Color{0.2f, 0.4f, 0.6f, 1})) << c.name;
    }
}

TEST_F(FarHideTileTest, KeepsTheLastAlphaOnceTheCharacterIsGone) {
    LoadTiles();
    Frames(2);
    Player()->Kill();
    Frames(1);
    ASSERT_FALSE(Player());
    // From the spawn this is about 139 away, so a tile still measuring from there would drop to 0.
    for (const FadeCase& c : kFadeCases) Tile(c.name)->Object().transform.SetPosition({100, 100, 0});
    Frames(5);
    for (const FadeCase& c : kFadeCases) EXPECT_EQ(Tile(c.name)->color.a, c.alpha) << c.name;
}
