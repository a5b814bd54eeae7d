// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/Body2D.h"
#include "game/hazards/PropsFixture.h"
#include "game/hazards/ObjectSpawner.h"
#include "game/tiles/BottomTrigger.h"

namespace {

class ObjectSpawnerTest : public hazardstest::PropsTest {
protected:
    ObjectSpawnerTest() {
        // A body that floats where it is made, so that copies stay where they were put.
        WriteTemplate("Drop", R"({"name": "Drop", "components": [{"type": "Body2D", "gravityScale": 0}]})");
    }
    // A spawner of Drop copies as a child of a turned rig, at world (2 + cos 30, 5 + sin 30).
    void WriteSpawner(const std::string& settings) {
        WriteObjects("rain", {R"({"name": "Rig", "position": [2, 5], "rotation": 30,
            "children": [{"name": "Spawner", "position": [1, 0],
                          "components": [{"type": "ObjectSpawner", "objPrefab": "Drop")" + settings + "}]}]}"});
        engine->LoadSceneNow("rain");
    }
    // A copy as it was in the frame it appeared, before any physics step moved it.
    struct Copy {
        int frame;
        engine::Vec3 position;
        float rotation;
        bool root;
    };
    // Runs `frames` frames and notes the copies that appeared.
    std::vector<Copy> Spawned(int frames) {
        std::vector<Copy> copies;
        size_t seen = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            const auto drops = Roots("Drop");
            for (; seen < drops.size(); ++seen) {
                const engine::SceneObject& d = *drops[seen];
                copies.push_back({frame, d.transform.Position(), d.transform.Rotation(), d.Parent() == nullptr});
            }
        }
        return copies;
    }
    static std::vector<int> FramesOf(const std::vector<Copy>& copies) {
        std::vector<int> frames;
        for (const Copy& c : copies) frames.push_back(c.frame);
        return frames;
    }
    const engine::Vec3 spawnerAt{2 + std::cos(30 * engine::kDegToRad), 5 + std::sin(30 * engine::kDegToRad), 0};
};

}  // namespace

// With the defaults: the first copy in the first frame more than 2 s after the spawner's
// first frame (frame 1), each next one more than 2 s after the last. A frame of 1/30 s is
// 1/30 as a float, a hair longer: 60 frames are just over 2 s.
TEST_F(ObjectSpawnerTest, SpawnsEveryTimeOutAfterItsFirstFrame) {
    WriteSpawner("");
    EXPECT_EQ(FramesOf(Spawned(320)), (std::vector<int>{61, 121, 181, 241, 301}));

    // At 50 frames a second: 0.02 as a float is a hair short, so 50 frames after frame 1
    // are not yet more than 1 s; the copy comes in the frame after.
    WriteSpawner(R"(, "timeOut": 1)");
    std::vector<int> at;
    for (int frame = 1; frame <= 110; ++frame) {
        engine->RunFrame(0.02f);
        if (!Roots("Drop").empty() && at.empty()) at.push_back(frame);
    }
    EXPECT_EQ(at, (std::vector<int>{52}));
}

// Where the copies go: at the spawner's world position, or a whole number of units from it
// to either side, -8 to 7 (all sixteen come up, 8 never); always roots, never turned.
TEST_F(ObjectSpawnerTest, PlacementTable) {
    struct Case {
        const char* what;
        std::string settings;
        std::set<int> offsets;
    };
    const std::vector<Case> cases = {
        {"random (the default)", "", {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"random off", R"(, "random": false)", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A timeOut of 0: one copy every frame.
        WriteSpawner(R"(, "timeOut": 0)" + c.settings);
        const std::vector<Copy> copies = Spawned(400);
        EXPECT_EQ(copies.size(), 399u);
        std::set<int> offsets;
        for (const Copy& copy : copies) {
            const float offset = copy.position.x - spawnerAt.x;
            ASSERT_NEAR(offset, std::round(offset), 1e-4f);
            offsets.insert(static_cast<int>(std::round(offset)));
            ASSERT_NEAR(copy.position.y, spawnerAt.y, 1e-5f);
            ASSERT_EQ(copy.rotation, 0);
            ASSERT_TRUE(copy.root);
        }
        EXPECT_EQ(offsets, c.offsets);
    }
}

// With a warning, each copy's place is drawn a second ahead and the warning stands from
// then on on what lies under it (the floor, or the top of a block in the way), at the very
// x the copy then comes at; it goes as the copy comes.
TEST_F(ObjectSpawnerTest, AWarningStandsWhereEachCopyWillComeDown) {
    WriteTemplate("Mark", R"({"name": "Mark"})");
    WriteObjects("rain", {R"({"name": "Spawner", "position": [0, 7],
                              "components": [{"type": "ObjectSpawner", "objPrefab": "Drop", "warning": "Mark"}]})",
                          R"({"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})",
                          R"({"name": "Block", "position": [3, 1], "components": [{"type": "BoxCollider2D", "size": [1, 2]}]})"});
    engine->LoadSceneNow("rain");
    std::vector<int> shownFrom;
    std::vector<float> shownAt;
    size_t copies = 0;
    std::set<int> offsets;
    for (int frame = 1; frame <= 1300; ++frame) {
        Frames(1);
        const auto marks = Roots("Mark");
        ASSERT_LE(marks.size(), 1u);
        if (!marks.empty()) {
            const engine::Vec3 at = marks.front()->transform.Position();
            if (shownFrom.size() == copies) {
                shownFrom.push_back(frame);
                shownAt.push_back(at.x);
            }
            EXPECT_NEAR(at.y, std::fabs(at.x - 3) < 0.01f ? 2.0f : 0.0f, 1e-3f) << "on what lies under it";
        }
        const auto drops = Roots("Drop");
        if (drops.size() == copies) continue;
        ASSERT_EQ(drops.size(), copies + 1);
        ASSERT_EQ(shownFrom.size(), copies + 1) << "a copy without a warning";
        EXPECT_GE(frame - shownFrom.back(), 29) << "warned a second ahead";
        EXPECT_NEAR(drops.back()->transform.Position().x, shownAt.back(), 1e-4f) << "where the warning stood";
        EXPECT_TRUE(marks.empty()) << "the warning goes as the copy comes";
        offsets.insert(static_cast<int>(std::round(shownAt.back())));
        ++copies;
    }
    EXPECT_EQ(copies, 21u);
    EXPECT_GE(offsets.size(), 10u) << "still drawn at random";
    EXPECT_TRUE(std::all_of(offsets.begin(), offsets.end(), [](int o) { return o >= -8 && o <= 7; }));
}

TEST_F(ObjectSpawnerTest, OnlyOnceMakesOneCopyAndRemovesTheSpawnersObject) {
    WriteSpawner(R"(, "timeOut": 0.5, "onlyOnce": true)");
    EXPECT_EQ(FramesOf(Spawned(300)), (std::vector<int>{16}));
    EXPECT_TRUE(Root("Rig").Children().empty() || !Root("Rig").Children().front()->IsAlive());
}

// The push is a force over one physics step, not an impulse: a floating copy of mass 1
// drifts down at 0.02 units a second from then on, not 1.
TEST_F(ObjectSpawnerTest, GivesEachCopyOneSmallDownwardPush) {
    WriteSpawner(R"(, "random": false)");
    Spawned(61);
    const auto copies = Roots("Drop");
    ASSERT_EQ(copies.size(), 1u);
    engine::Ref<engine::Body2D> body = copies.front()->GetComponent<engine::Body2D>();
    EXPECT_EQ(body->Velocity(), (engine::Vec2{0, 0})) << "pushed before its first step";
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_NEAR(body->Velocity().y, -0.02f, 1e-5f);
        ASSERT_EQ(body->Velocity().x, 0);
    }
}

// Ten minutes of rain over open ground, with the real templates: every copy falls out of
// the level and is removed, so the objects do not pile up, and every removed block is freed
// (nothing keeps its object or its triggers alive).
TEST_F(ObjectSpawnerTest, TenMinutesOfRainKeepAFlatObjectCount) {
    UseRealContent();
    WriteObjects("rain", {R"({"template": "Spawner", "position": [0, 7]})",
                          R"({"name": "Ledge", "position": [-12, -1],
                              "components": [{"type": "BoxCollider2D", "size": [3, 1]}]})"});
    engine->LoadSceneNow("rain");
    const size_t rootsAtStart = engine->AllRootObjects().size();
    // Held weakly, compared by what they point to even once it is gone.
    std::set<std::weak_ptr<engine::SceneObject>, std::owner_less<>> blocks;
    std::vector<std::weak_ptr<engine::Component>> triggers;
    size_t mostRoots = 0;
    for (int frame = 0; frame < 10 * 60 * 30; ++frame) {
        Frames(1);
        for (const auto& block : Roots("RainBlock"))
            if (blocks.insert(block).second)
                for (auto& t : block->GetComponentsInChildren<game::BottomTrigger>()) triggers.push_back(t.Shared());
        mostRoots = std::max(mostRoots, engine->AllRootObjects().size());
    }
    // One block every 2 s and a frame; each falls out of the level within 2 s.
    EXPECT_GE(blocks.size(), 290u);
    EXPECT_LE(mostRoots, rootsAtStart + 2);
    size_t freed = 0;
    for (auto& b : blocks) freed += b.expired();
    EXPECT_GE(freed, blocks.size() - 1) << "the last block may still be falling";
    for (size_t i = 0; i + 1 < triggers.size(); ++i) ASSERT_TRUE(triggers[i].expired()) << "trigger " << i;
}
