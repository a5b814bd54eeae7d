// SPDX-License-Identifier: MIT
// The repository's jump signs and level camera, loaded from content/ with the real
// character: every jump climbs higher (or lower), and the camera takes the upper screen
// while the character is up there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "game/flow/JumpForceChanger.h"
#include "game/flow/JumpGauge.h"

namespace {

// The macro has to be a quoted string, since it is joined to "/content" as adjacent literals.
const std::filesystem::path kContent = SPLATFORM_SOURCE_DIR "/content";

class JumpAndCameraTemplatesTest : public flowtest::FlowTest {
protected:
    // The base constructor has already written its tiny templates into the same folder.
    // Overwriting lets the real ones replace those of the same name, where a plain copy would
    // throw on an existing file.
    JumpAndCameraTemplatesTest() {
        for (const char* folder : {"templates", "sprites", "postprocess"})
            std::filesystem::copy(kContent / folder, dir / folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    }
    engine::SceneObject& Camera() {
        for (auto& o : engine->AllRootObjects())
            if (o->name == "Main Camera") return *o;
        // A reference needs an object to refer to, so a missing camera ends the test with an
        // exception.
        throw std::runtime_error("no camera");
    }
};

}  // namespace

TEST_F(JumpAndCameraTemplatesTest, SignsTable) {
    struct Case {
        const char* sign;
        int jumps;
        float step;            // each jump's force over the one before, up to the limit
        float lastForce;       // the sign's limit, or where the jumps got to
        bool upperScreen;      // the last jump reaches above y 6
    };
    const std::vector<Case> cases = {
        // From 7.5 up to 14.5 by the eighth jump (its feet rise 5.2), and no further.
        {"JumpSpring", 10, 1, 14.5f, false},
        {"JumpWeight", 4, -1, 3.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        NewGame();
        WriteLevel("1", "[0, 0.6]", R"(, {"template": "Camera"}, {"template": ")" + std::string(c.sign) +
                                        R"(", "position": [-3, 0.5]})");
        WriteLevel("2");
        engine->LoadSceneNow("1");
        Frames(1);
        ASSERT_TRUE(Player());
        const float firstForce = Player()->jumpForce;
        std::vector<float> peaks, forces;
        bool sawUpper = false, lowerWhileUp = false;
        for (int jump = 0; jump < c.jumps; ++jump) {
            // Stand still, jump, and follow the flight to the floor again.
            for (int i = 0; i < 300 && std::fabs(PlayerBody()->Velocity().y) > 1e-3f; ++i) Frames(1);
            forces.push_back(Player()->jumpForce);
            Press("Jump");
            Frames(2);
            float peak = PlayerPosition().y;
            for (int i = 0; i < 300 && PlayerPosition().y > 0.52f; ++i) {
                Frames(1);
                peak = std::max(peak, PlayerPosition().y);
                const float cameraY = Camera().transform.Position().y;
                if (PlayerPosition().y > 6) {
                    sawUpper = sawUpper || cameraY == 12;
                    lowerWhileUp = lowerWhileUp || cameraY != 12;
                } else {
                    ASSERT_EQ(cameraY, 0) << "jump " << jump;
                }
            }
            peaks.push_back(peak);
        }
        for (size_t i = 1; i < peaks.size(); ++i) {
            if (forces[i] == forces[i - 1]) {
                EXPECT_NEAR(peaks[i], peaks[i - 1], 0.01f) << "jump " << i << " at the limit";
                continue;
            }
            EXPECT_NEAR(forces[i], forces[i - 1] + c.step, 1e-4f) << "jump " << i;
            EXPECT_EQ(peaks[i] > peaks[i - 1], c.step > 0) << "jump " << i << ": " << peaks[i - 1] << " then " << peaks[i];
        }
        EXPECT_NEAR(forces.front(), firstForce, 1e-4f);
        EXPECT_NEAR(Player()->jumpForce, c.lastForce, 1e-4f);
        EXPECT_EQ(sawUpper, c.upperScreen) << "highest " << peaks.back();
        EXPECT_FALSE(lowerWhileUp);
        EXPECT_EQ(Camera().transform.Position(), (engine::Vec3{0, 0, -10})) << "back on the floor";
    }
}

// The sign's gauge shows, before every jump, the height the character's feet will reach
// (the bar), and swells when a jump changes the next one; it goes with the character.
TEST_F(JumpAndCameraTemplatesTest, TheGaugeShowsWhereTheNextJumpTakesTheFeet) {
    for (const std::string sign : {"JumpSpring", "JumpWeight"}) {
        SCOPED_TRACE(sign);
        NewGame();
        WriteLevel("1", "[2, 0.6]", R"(, {"template": ")" + sign + R"(", "name": "Sign", "position": [-3, 0.5]})");
        engine->LoadSceneNow("1");
        Frames(20);
        ASSERT_TRUE(Player());
        engine::SceneObject* mark = nullptr;
        engine::SceneObject* look = nullptr;
        for (auto& root : engine->AllRootObjects())
            if (root->name == "Sign")
                for (auto& c : root->Children()) {
                    if (c->name == "Jump Mark") mark = c.get();
                    if (c->name == "Look") look = c.get();
                }
        ASSERT_TRUE(mark && look);
        for (int jump = 0; jump < 3; ++jump) {
            SCOPED_TRACE("jump " + std::to_string(jump));
            ASSERT_TRUE(mark->ActiveInHierarchy());
            const float feet = PlayerPosition().y - 0.5f;  // the Player template's 1-high box, pivot in the middle
            EXPECT_NEAR(mark->transform.Position().x, PlayerPosition().x, 1e-4f) << "over the character";
            const float shown = mark->transform.Position().y;
            EXPECT_EQ(mark->transform.LocalScale().x, 1) << "at rest before the jump";
            Press("Jump");
            Frames(1);
            float top = feet;
            bool swelled = false;
            for (int i = 0; i < 90; ++i) {
                top = std::max(top, PlayerPosition().y - 0.5f);
                swelled = swelled || (mark->transform.LocalScale().x > 1.2f && look->transform.LocalScale().x > 1.2f);
                Frames(1);
            }
            EXPECT_NEAR(top, shown, 0.03f) << "the feet went where the bar was";
            EXPECT_TRUE(swelled) << "the change showed";
            EXPECT_EQ(mark->transform.LocalScale().x, 1) << "and settled";
            EXPECT_EQ(mark->transform.Position().y > shown, sign == "JumpSpring") << "the next jump's bar moved";
        }
        Player()->Kill();
        Frames(2);
        EXPECT_FALSE(mark->ActiveInHierarchy()) << "no gauge without a character";
    }
}

// In the air the next jump starts where the feet come down: the bar stands over that ground
// all through the flight, where the next jump from there really takes the feet, and does not
// move at the landing. A jump on the spot, and a jump at a run onto a step one tile high
// (checked once the box is wholly over the step).
TEST_F(JumpAndCameraTemplatesTest, InTheAirTheGaugeShowsTheJumpFromWhereTheFeetComeDown) {
    struct Case {
        const char* name;
        bool run;         // hold Right through the first jump
        float overFromX;  // the frames checked: the character's x from here on
    };
    const Case cases[] = {{"on the spot", false, -1e9f}, {"onto a step", true, 3.5f + 0.5f}};
    for (const std::string sign : {"JumpSpring", "JumpWeight"})
        for (const Case& c : cases) {
            SCOPED_TRACE(sign + ", " + c.name);
            NewGame();
            // The step: x 3 .. 9, its top at y 1.
            WriteLevel("1", "[1.5, 0.6]", R"(, {"template": ")" + sign + R"(", "name": "Sign", "position": [-3, 0.5]},
                          {"name": "Step", "layer": "Ground", "position": [6, 0.5],
                           "components": [{"type": "BoxCollider2D", "size": [6, 1]}]})");
            engine->LoadSceneNow("1");
            Frames(20);
            ASSERT_TRUE(Player());
            engine::SceneObject* mark = nullptr;
            for (auto& root : engine->AllRootObjects())
                if (root->name == "Sign")
                    for (auto& child : root->Children())
                        if (child->name == "Jump Mark") mark = child.get();
            ASSERT_TRUE(mark);
            const auto feet = [&] { return PlayerPosition().y - 0.5f; };

            if (c.run) Hold("Right");
            Press("Jump");
            Frames(2);
            std::vector<float> shown;  // the bar in the checked frames of the flight
            for (int i = 0; i < 120 && std::fabs(PlayerBody()->Velocity().y) > 1e-3f; ++i) {
                if (PlayerPosition().x >= c.overFromX && mark->ActiveInHierarchy())
                    shown.push_back(mark->transform.Position().y);
                if (c.run && PlayerPosition().x > 5) Release("Right");
                Frames(1);
            }
            Release("Right");
            Frames(20);
            ASSERT_FALSE(shown.empty());
            const float atRest = mark->transform.Position().y;

            // The next jump, from rest where the first came down.
            const float from = feet();
            Press("Jump");
            Frames(1);
            float top = from;
            for (int i = 0; i < 90; ++i) {
                top = std::max(top, feet());
                Frames(1);
            }
            EXPECT_NEAR(atRest, top, 0.03f) << "at rest, the bar is where the jump goes";
            const auto [low, high] = std::minmax_element(shown.begin(), shown.end());
            EXPECT_NEAR(*low, top, 0.03f) << "lowest in the air";
            EXPECT_NEAR(*high, top, 0.03f) << "highest in the air";
        }
}

// A jump that goes higher than the view shows has its bar at the view's top edge, with the
// arrow that says so, never off the screen; one that stays inside has its plain bar.
TEST_F(JumpAndCameraTemplatesTest, TheGaugeStaysInsideTheView) {
    struct Case {
        float ledgeTop;  // where the character stands
        bool above;      // its first jump (1.4 units) goes past the view's top
    };
    const float viewTop = 6.375f;  // the Camera template's, on the lower screen
    for (const Case c : {Case{1, false}, Case{5, true}}) {
        SCOPED_TRACE("standing at y " + std::to_string(c.ledgeTop));
        NewGame();
        WriteLevel("1", "[0, " + std::to_string(c.ledgeTop + 0.6f) + "]",
                   R"(, {"template": "Camera"}, {"template": "JumpSpring", "name": "Sign", "position": [-3, 0.5]},
                      {"name": "Ledge", "layer": "Ground", "position": [0, )" +
                       std::to_string(c.ledgeTop - 0.5f) +
                       R"(], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]})");
        engine->LoadSceneNow("1");
        Frames(20);
        ASSERT_TRUE(Player());
        engine::SceneObject* mark = nullptr;
        engine::SceneObject* above = nullptr;
        for (auto& root : engine->AllRootObjects())
            if (root->name == "Sign")
                for (auto& child : root->Children()) {
                    if (child->name == "Jump Mark") mark = child.get();
                    if (child->name == "Jump Mark Above") above = child.get();
                }
        ASSERT_TRUE(mark && above);
        EXPECT_EQ(mark->ActiveInHierarchy(), !c.above);
        EXPECT_EQ(above->ActiveInHierarchy(), c.above);
        const engine::SceneObject* shown = c.above ? above : mark;
        // The bar is 48 / 128 of a unit high, its middle at the height shown.
        EXPECT_LE(shown->transform.Position().y + 0.1875f, viewTop) << "inside the view";
        const float feet = PlayerPosition().y - 0.5f;
        const float expected = feet + game::JumpGauge::RiseOf(Player()->jumpForce, 2 * 9.81f);
        if (c.above) {
            EXPECT_LT(shown->transform.Position().y, expected) << "lower than the jump, at the edge";
        } else {
            EXPECT_NEAR(shown->transform.Position().y, expected, 0.03f);
        }
    }
}

// Each sign's bar reads as the sign's own colour from the palette, as drawn: the bar's fill in
// its picture times the sprite's tint (a grey tint over the spring's gold read as olive).
TEST_F(JumpAndCameraTemplatesTest, EachGaugeBarIsDrawnInItsSignsColour) {
    struct Case {
        const char* sign;
        engine::Color colour;
    };
    const Case cases[] = {{"JumpSpring", {0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1}},   // gold
                          {"JumpWeight", {0x8D / 255.0f, 0x99 / 255.0f, 0xAE / 255.0f, 1}}};  // stone
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        NewGame();
        WriteLevel("1", "[0, 0.6]", R"(, {"template": ")" + std::string(c.sign) + R"(", "name": "Sign"})");
        engine->LoadSceneNow("1");
        Frames(2);
        engine::Ref<engine::SpriteRenderer> bar;
        for (auto& root : engine->AllRootObjects())
            if (root->name == "Sign")
                for (auto& child : root->Children())
                    if (child->name == "Jump Mark") bar = child->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(bar && bar->sprite && bar->sprite->svgText);
        // The bar is the picture's first rectangle.
        const std::string& svg = *bar->sprite->svgText;
        const size_t rect = svg.find("<rect");
        const size_t fill = svg.find("fill=\"#", rect);
        ASSERT_NE(rect, std::string::npos);
        ASSERT_NE(fill, std::string::npos);
        const unsigned rgb = std::stoul(svg.substr(fill + 7, 6), nullptr, 16);
        const float drawn[] = {float(rgb >> 16) / 255 * bar->color.r, float((rgb >> 8) & 0xFF) / 255 * bar->color.g,
                               float(rgb & 0xFF) / 255 * bar->color.b};
        EXPECT_NEAR(drawn[0], c.colour.r, 4 / 255.0f);
        EXPECT_NEAR(drawn[1], c.colour.g, 4 / 255.0f);
        EXPECT_NEAR(drawn[2], c.colour.b, 4 / 255.0f);
    }
}
