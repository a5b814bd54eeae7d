// SPDX-License-Identifier: MIT
// R and the pad's Back restart a level as the restart button of the real level screen does:
// the same "Restart" event, the scene loaded anew, and only once for one press.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GamepadMapper.h"
#include "game/flow/PauseMaster.h"
#include "game/hazards/PropsFixture.h"

namespace {

// A game controller's buttons, pressed in the frame's input step.
class ScriptedPad : public engine::EngineSystem {
public:
    ScriptedPad() : EngineSystem(engine::SystemPhase::InputSource) {}
    std::vector<std::pair<engine::GamepadButton, bool>> next;
    void OnInput(engine::Engine& e) override {
        for (auto [button, down] : next) mapper.OnButton(e.GetInput(), 0, button, down);
        next.clear();
    }
    engine::GamepadMapper mapper;
};

class RestartShortcutTest : public hazardstest::PropsTest {
protected:
    RestartShortcutTest() {
        UseRealContent();
        engine->AddSystem(&pad);
        WriteLevel("7", "[0, 0.6]", R"(, {"template": "LevelUI"})");
        game::LevelMaster::LoadLevel(7);
        Frames(3);
        Analytics().Clear();
    }
    ~RestartShortcutTest() override { engine->RemoveSystem(&pad); }

    // One press of the way under test, let go in the next frame.
    void PressAndLetGo(const std::string& how) {
        if (how == "R") HoldKey(engine::Key::R);
        if (how == "pad Back") pad.next.emplace_back(engine::GamepadButton::Back, true);
        Frames(1);
        if (how == "R") HoldKey(engine::Key::R, false);
        if (how == "pad Back") pad.next.emplace_back(engine::GamepadButton::Back, false);
        Frames(1);
    }
    engine::SceneObject& RestartButtonObject() {
        for (auto& c : Root("LevelUI").Children())
            if (c->name == "RestartButton") return *c;
        throw std::runtime_error("no restart button");
    }

    ScriptedPad pad;
};

}  // namespace

TEST_F(RestartShortcutTest, RAndThePadsBackRestartAsTheButtonDoes) {
    for (const std::string how : {"the button", "R", "pad Back"}) {
        SCOPED_TRACE(how);
        Analytics().Clear();
        const engine::Ref<game::PlayerControls> before = Player();
        ASSERT_TRUE(before);
        if (how == "the button") {
            RestartButtonObject().GetComponent<engine::Button>()->Click();
            Frames(2);
        } else {
            PressAndLetGo(how);
        }
        EXPECT_EQ(EventLevels("Restart"), std::vector<int>{7}) << "one event, as the button's";
        EXPECT_EQ(engine->ActiveSceneName(), "7");
        ASSERT_TRUE(Player());
        EXPECT_FALSE(Player() == before) << "the level started again";
        EXPECT_EQ(game::LevelMaster::currentLevel(), 7);
    }
}

// The pause window covers the button and offers a restart of its own: while it is open the
// key leaves the level alone, as a tap on the covered button would.
TEST_F(RestartShortcutTest, NotWhileThePauseWindowIsOpen) {
    HoldKey(engine::Key::Escape);
    Frames(1);
    HoldKey(engine::Key::Escape, false);
    Frames(1);
    ASSERT_TRUE(game::PauseMaster::instance() && engine->GamePaused());
    const engine::Ref<game::PlayerControls> before = Player();
    PressAndLetGo("R");
    EXPECT_TRUE(EventLevels("Restart").empty());
    EXPECT_TRUE(Player() == before);
}
