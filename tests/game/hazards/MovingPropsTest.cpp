// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/hazards/Boater.h"
#include "game/hazards/PropsFixture.h"
#include "game/hazards/Rotator.h"

namespace {

class MovingPropsTest : public hazardstest::PropsTest {};

// The rotation's distance from `degrees`, the short way round.
float AngleBetween(float rotation, float degrees) { return std::fabs(std::remainder(rotation - degrees, 360.0f)); }

}  // namespace

// The swing as it shows over 20 s at 30 frames a second: how far it goes each way (the
// limit is tested before the step, so it may pass it by one frame's step), and how long a
// swing from one limit to the other takes (its step time plus the frame it holds still).
TEST_F(MovingPropsTest, BoaterSwingTable) {
    struct Case {
        const char* what;
        float minValue, maxValue, speed;
        float lowFrom, lowTo;    // where the farthest swing downwards may end
        float highFrom, highTo;  // and upwards
        double swingSeconds;  // between two turns of direction; 0: it turns every frame
    };
    const float step5 = 5 * kFrame, step15 = 15 * kFrame;
    const std::vector<Case> cases = {
        {"+-10 at 5 degrees a second", -10, 10, 5, -10 - step5, -10, 10, 10 + step5, 4.0},
        {"both limits 0: no turn at all", 0, 0, 5, 0, 0, 0, 0, 0},
        {"an uneven range, faster", -30, 0, 15, -30 - step15, -30, 0, step15, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Placed turned by 30 degrees: the swing is relative to the starting rotation.
        WriteObjects("props", {R"({"name": "Boat", "rotation": 30, "components": [{"type": "Boater",
            "minValue": )" + std::to_string(c.minValue) + R"(, "maxValue": )" + std::to_string(c.maxValue) +
                               R"(, "speed": )" + std::to_string(c.speed) + "}]}"});
        engine->LoadSceneNow("props");
        engine::SceneObject& boat = Root("Boat");
        engine::Ref<game::Boater> boater = boat.GetComponent<game::Boater>();
        float low = 0, high = 0;
        std::vector<int> turns;  // frames in which the direction changed
        bool increase = boater->increase;
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            ASSERT_LT(AngleBetween(boat.transform.Rotation(), 30 + boater->angle), 1e-3f);
            low = std::min(low, boater->angle);
            high = std::max(high, boater->angle);
            if (boater->increase != increase) turns.push_back(frame);
            increase = boater->increase;
        }
        EXPECT_GE(low, c.lowFrom - 1e-4f);
        EXPECT_LE(low, c.lowTo + 1e-4f);
        EXPECT_GE(high, c.highFrom - 1e-4f);
        EXPECT_LE(high, c.highTo + 1e-4f);
        ASSERT_GE(turns.size(), 3u);
        for (size_t i = 1; i < turns.size(); ++i) {
            const double seconds = (turns[i] - turns[i - 1]) * kFrame;
            if (c.swingSeconds == 0)
                EXPECT_EQ(turns[i] - turns[i - 1], 1);
            else
                EXPECT_NEAR(seconds, c.swingSeconds, 2.5 * kFrame) << "swing " << i;
        }
    }
}

// The drift targets are local coordinates: the boat wanders within a unit of its parent's
// origin, whatever the parent's place, and keeps its own z. It picks its first target in
// its first frame, where it stands.
TEST_F(MovingPropsTest, BoaterDriftsAroundItsParentsOrigin) {
    WriteObjects("props", {R"({"name": "Sea", "position": [5, -3],
        "children": [{"name": "Boat", "position": [0.25, 0.5, 0.75],
                      "components": [{"type": "Boater", "minValue": -10, "maxValue": 10}]}]})"});
    engine->LoadSceneNow("props");
    engine::SceneObject& boat = Find("Sea", "Boat");
    engine::Ref<game::Boater> boater = boat.GetComponent<game::Boater>();
    EXPECT_EQ(boater->newPos, (engine::Vec3{0.25f, 0.5f, 0.75f}));

    Frames(1);
    EXPECT_EQ(boat.transform.LocalPosition(), (engine::Vec3{0.25f, 0.5f, 0.75f}));
    EXPECT_NE(boater->newPos, (engine::Vec3{0.25f, 0.5f, 0.75f})) << "no first target";
    int targets = 0;
    engine::Vec3 target = boater->newPos;
    engine::Vec2 lowest{1, 1}, highest{-1, -1};
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Frames(1);
        const engine::Vec3 p = boat.transform.LocalPosition();
        ASSERT_LE(std::fabs(p.x), 1.0f);
        ASSERT_LE(std::fabs(p.y), 1.0f);
        ASSERT_EQ(p.z, 0.75f);
        ASSERT_EQ(boater->newPos.z, 0.75f);
        lowest = {std::min(lowest.x, p.x), std::min(lowest.y, p.y)};
        highest = {std::max(highest.x, p.x), std::max(highest.y, p.y)};
        if (boater->newPos != target) ++targets;
        target = boater->newPos;
    }
    // It keeps moving from target to target, over most of the square.
    EXPECT_GT(targets, 5);
    EXPECT_LT(lowest.x, -0.3f);
    EXPECT_GT(highest.x, 0.3f);
    EXPECT_LT(lowest.y, -0.3f);
    EXPECT_GT(highest.y, 0.3f);
    const engine::Vec3 world = boat.transform.Position();
    EXPECT_NEAR(world.x, 5 + boat.transform.LocalPosition().x, 1e-5f);
    EXPECT_NEAR(world.y, -3 + boat.transform.LocalPosition().y, 1e-5f);
}

TEST_F(MovingPropsTest, RotatorTable) {
    struct Case {
        const char* what;
        std::string speed;  // JSON, or "" for the default
        float afterOneSecond;
    };
    const std::vector<Case> cases = {
        {"a quarter turn a second", "90", 90},
        {"a negative speed turns the other way", "-90", -90},
        {"the default: 5 degrees a second", "", 5},
        {"faster than a turn a second", "400", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string setting = c.speed.empty() ? "" : R"(, "speed": )" + c.speed;
        WriteObjects("props", {R"({"name": "Wheel", "rotation": 10, "position": [2, 3],
            "components": [{"type": "Rotator")" + setting + "}]}"});
        engine->LoadSceneNow("props");
        engine::SceneObject& wheel = Root("Wheel");
        Seconds(1);
        EXPECT_LT(AngleBetween(wheel.transform.Rotation(), 10 + c.afterOneSecond), 1e-3f)
            << wheel.transform.Rotation();
        EXPECT_EQ(wheel.transform.Position(), (engine::Vec3{2, 3, 0}));
    }
}
