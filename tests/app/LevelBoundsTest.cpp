// SPDX-License-Identifier: MIT
// The tall level of the growing jumps, on the repository's content: from every place the
// character can stand, its strongest jump, straight up or at a run either way, keeps it
// inside the level's walls and on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/flow/JumpForceChanger.h"
#include "game/levels/RealContent.h"
#include "game/tiles/Spike.h"
#include "support/TempDir.h"

namespace {

// Buttons held in the frame's input step.
class HeldButtons : public engine::EngineSystem {
public:
    HeldButtons() : EngineSystem(engine::SystemPhase::InputSource) {}
    std::vector<std::pair<std::string, bool>> next;
    void OnInput(engine::Engine& e) override {
        for (auto& [name, held] : next) e.GetInput().SetButton(name, kSource, held);
        next.clear();
    }
    static constexpr int kSource = 9;
};

using Cell = std::pair<int, int>;  // a tile's x and y: its centre

// The playing area: x within the side walls' reach, y from the floor up to far above any
// screen the levels use.
constexpr int kLeft = -8, kRight = 8, kBottom = -6, kTop = 30;

class LevelBoundsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        e = realcontent::MakeEngine(userDir.Path());
        e->AddSystem(&buttons);
        Start();
    }
    void TearDown() override { e->RemoveSystem(&buttons); }

    void Start() {
        game::LevelMaster::LoadLevel(GetParam());
        for (int i = 0; i < 5; ++i) Frame();
        ASSERT_TRUE(Player());
    }
    void Frame() { e->RunFrame(realcontent::kFrame); }
    static engine::Ref<game::PlayerControls>& Player() { return game::PlayerControls::player(); }

    // Whether a solid collider (not the character's) covers the cell's centre.
    bool Solid(Cell c) {
        for (auto& collider : engine::PhysicsWorld::Of(*e).OverlapPointAll({float(c.first), float(c.second)}))
            if (!collider->isTrigger && !collider->Object().CompareTag("Player")) return true;
        return false;
    }
    // Whether spikes cover it: the character gets in, and no further.
    bool Deadly(Cell c) {
        for (auto& collider : engine::PhysicsWorld::Of(*e).OverlapPointAll({float(c.first), float(c.second)}))
            if (collider->isTrigger && collider->Object().GetComponent<game::Spike>()) return true;
        return false;
    }

    // The cells the character can move through alive, filled from where it starts, and the
    // spikes it would die on; empty when the fill gets out of the playing area (the level
    // is open there).
    std::set<Cell> Inside(Cell from, Cell& leak) {
        std::set<Cell> inside{from};
        std::vector<Cell> todo{from};
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (const Cell& d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                const Cell n{c.first + d.first, c.second + d.second};
                if (inside.count(n) || Solid(n)) continue;
                if (n.first < kLeft || n.first > kRight || n.second < kBottom || n.second > kTop) {
                    leak = n;
                    return {};
                }
                inside.insert(n);
                if (!Deadly(n)) todo.push_back(n);
            }
        }
        return inside;
    }

    float StrongestJump() {
        float strongest = Player()->jumpForce;
        for (auto& root : e->AllRootObjects())
            for (auto& changer : root->GetComponentsInChildren<game::JumpForceChanger>(true))
                if (changer->changeEveryJump && changer->step > 0) {
                    EXPECT_TRUE(changer->limited) << "a spring without a limit: no ceiling holds it";
                    strongest = std::max(strongest, changer->limit);
                }
        return strongest;
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
    HeldButtons buttons;
};

}  // namespace

TEST_P(LevelBoundsTest, TheStrongestJumpFromAnywhereStaysInsideAndOnScreen) {
    const float strongest = StrongestJump();
    const engine::Vec3 start = Player()->transform().Position();
    Cell leak;
    const std::set<Cell> inside = Inside({int(std::lround(start.x)), int(std::lround(start.y))}, leak);
    ASSERT_FALSE(inside.empty()) << "the level is open at (" << leak.first << ", " << leak.second << ")";

    std::vector<Cell> spots;  // an empty cell over a solid one
    for (const Cell& c : inside)
        if (!Deadly(c) && Solid({c.first, c.second - 1})) spots.push_back(c);
    ASSERT_GT(spots.size(), 4u) << "the floor by the start and the steps";

    for (const Cell& spot : spots)
        for (const char* way : {"", "Left", "Right"}) {
            SCOPED_TRACE("from (" + std::to_string(spot.first) + ", " + std::to_string(spot.second) + ") " + way);
            if (!Player() || Player()->killed) Start();
            // Standing there with the strongest jump, at rest.
            Player()->transform().SetPosition({float(spot.first), float(spot.second) + 0.02f, 0});
            Player()->GetComponent<engine::Body2D>()->SetVelocity({0, 0});
            Player()->jumpForce = strongest;
            for (int i = 0; i < 4; ++i) Frame();
            if (*way) buttons.next.emplace_back(way, true);
            buttons.next.emplace_back("Jump", true);
            Frame();
            buttons.next.emplace_back("Jump", false);
            float highest = -100;
            for (int i = 0; i < 90 && Player() && !Player()->killed; ++i) {
                Frame();
                if (!Player() || Player()->killed) break;  // onto the spikes: the way it should end
                const engine::Vec3 p = Player()->transform().Position();
                highest = std::max(highest, p.y);
                const Cell at{int(std::lround(p.x)), int(std::lround(p.y))};
                ASSERT_TRUE(inside.count(at)) << "out at (" << p.x << ", " << p.y << ")";
                const engine::Vec3 camera = engine::Camera::Main(*e)->transform().Position();
                // The view is never less than 8.5 either side and 6.375 up and down: its middle on it.
                ASSERT_LE(std::fabs(p.x - camera.x), 8.5f) << "off the screen's side";
                ASSERT_LE(std::fabs(p.y - camera.y), 6.375f) << "off the screen at (" << p.x << ", " << p.y << ")";
            }
            if (*way) buttons.next.emplace_back(way, false);
            Frame();
        }
}

INSTANTIATE_TEST_SUITE_P(JumpSpringLevels, LevelBoundsTest, ::testing::Values(16),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param); });
