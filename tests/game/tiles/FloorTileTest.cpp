// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace {

// A floor template drawn as "sprites/plain.svg" with a FloorTile, and rows of it in scene
// "1": one grid per list of sprites (a JSON array's text), 20 tiles each.
class FloorTileTest : public testsupport::GameTest {
protected:
    FloorTileTest() {
        for (const char* name : {"plain", "a", "b", "c"})
            dir.Write(std::string("sprites/") + name + ".svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128"/>)");
        WriteTemplate("Floor", R"({"name": "Floor", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/plain.svg"},
            {"type": "FloorTile", "sprites": ["sprites/a.svg"]}]})");
    }

    void LoadRows(const std::vector<std::string>& lists) {
        std::string objects;
        for (size_t i = 0; i < lists.size(); ++i)
            objects += std::string(i ? "," : "") + R"({"name": "Row )" + std::to_string(i) + R"(", "grid": {
                "origin": [0, )" + std::to_string(i) + R"(],
                "legend": {"#": {"template": "Floor", "override": {"FloorTile": {"sprites": )" + lists[i] + R"(}}}},
                "rows": ["####################"]}})";
        WriteScene("1", R"({"objects": [)" + objects + "]}");
        engine->LoadSceneNow("1");
    }

    // The sprite each tile of row `row` shows, left to right.
    std::vector<std::string> Looks(int row) {
        std::vector<std::string> looks;
        for (auto& root : engine->AllRootObjects())
            if (root->name == "Row " + std::to_string(row))
                for (auto& r : root->GetComponentsInChildren<engine::SpriteRenderer>())
                    looks.push_back(r->sprite ? r->sprite->path : "none");
        return looks;
    }
};

}  // namespace

// Each tile takes the next whole number of the engine's seeded sequence, from 0 up to but
// not including the number of sprites: the same seed lays the same floor.
TEST_F(FloorTileTest, EachTileDrawsItsSpriteFromTheSeededSequence) {
    const std::vector<std::string> paths = {"sprites/a.svg", "sprites/b.svg", "sprites/c.svg"};
    for (unsigned seed : {1u, 7u}) {
        engine->GetRandom().Seed(seed);
        LoadRows({R"(["sprites/a.svg", "sprites/b.svg", "sprites/c.svg"])"});
        Frames(1);
        engine::Random reference(seed);
        std::vector<std::string> expected;
        for (int i = 0; i < 20; ++i) expected.push_back(paths[size_t(reference.Range(0, 3))]);
        const std::vector<std::string> looks = Looks(0);
        EXPECT_EQ(looks, expected) << "seed " << seed;
        EXPECT_EQ(std::set<std::string>(looks.begin(), looks.end()).size(), 3u) << "every variant shows up";
    }
}

TEST_F(FloorTileTest, ASingleSpriteIsAlwaysShown) {
    LoadRows({R"(["sprites/b.svg"])"});
    EXPECT_EQ(Looks(0), std::vector<std::string>(20, "sprites/b.svg"));
}

// An empty list is what a designer writes to keep the template's own look: the renderer's
// sprite stays, and the tiles after it draw as if the empty ones were not there.
TEST_F(FloorTileTest, AnEmptyListKeepsTheRenderersSpriteAndTakesNoDraw) {
    engine->GetRandom().Seed(3);
    LoadRows({"[]", R"(["sprites/a.svg", "sprites/b.svg"])"});
    EXPECT_EQ(Looks(0), std::vector<std::string>(20, "sprites/plain.svg"));
    engine::Random reference(3);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(reference.Range(0, 2) ? "sprites/b.svg" : "sprites/a.svg");
    EXPECT_EQ(Looks(1), expected);
}
