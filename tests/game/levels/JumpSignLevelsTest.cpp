// SPDX-License-Identifier: MIT
// The two levels of the jump signs, played headless on the real content. "Higher" (16) is
// climbed only with jumps that grow, and its spikes wait on the upper screen; in "Lower" (17)
// a jump spent on the way leaves the spikes out of reach, and a restart gives the full jump
// back.
#include <gtest/gtest.h>

#include "RealContent.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/Replay.h"
#include "engine/headless/ReplayInput.h"
#include "engine/render/Camera.h"
#include "engine/setup/EngineSetup.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/GameMaster.h"
#include "game/flow/JumpForceChanger.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/flow/RestartButton.h"
#include "support/FindComponent.h"
#include "support/TempDir.h"

namespace {

using realcontent::kContent;
using realcontent::kFrame;

class JumpSignLevelsTest : public ::testing::Test {
protected:
    void StartLevel(int level, std::vector<engine::ReplayEvent> events) {
        e = realcontent::MakeEngine(userDir.Path(), std::move(events));
        game::LevelMaster::LoadLevel(level);
        Frame();
        ASSERT_EQ(e->ActiveSceneName(), std::to_string(level));
    }
    void StartLevel(int level, const std::string& script) {
        StartLevel(level, realcontent::Script(script, "script"));
    }
    void StartLevelWithItsReplay(int level) {
        const std::filesystem::path replay = kContent / "replays" / (std::to_string(level) + ".replay");
        StartLevel(level, engine::LoadReplayFile(replay.string()));
    }

    void Frame() { e->RunFrame(kFrame); }
    double Now() const { return e->GetTime().time; }
    static bool Won() {
        const auto& gm = game::GameMaster::instance();
        return gm && gm->state == game::GameStates::WIN;
    }
    template <class T>
    engine::Ref<T> FindInScene() const {
        return testsupport::FindComponent<T>(*e);
    }

    testsupport::TempDir userDir;
    std::unique_ptr<engine::Engine> e;
};

// Every step of the climb is taller than an ordinary jump from the one below: take the sign
// away and the recorded climb ends on the first step.
TEST_F(JumpSignLevelsTest, HigherIsNotClimbedWithOrdinaryJumps) {
    ASSERT_NO_FATAL_FAILURE(StartLevelWithItsReplay(16));
    const engine::Ref<game::JumpForceChanger> spring = FindInScene<game::JumpForceChanger>();
    ASSERT_TRUE(spring);
    e->DestroyImmediate(spring->Object());

    float highest = -100;
    while (Now() < 14) {
        Frame();
        ASSERT_TRUE(game::PlayerControls::player()) << "the character died at " << Now() << " s";
        highest = std::max(highest, game::PlayerControls::player()->transform().Position().y);
    }
    EXPECT_FALSE(Won());
    // Standing on the first step puts the character at y -2; a jump from there rises 1.4.
    EXPECT_LT(highest, 0) << "the character got above the first step";
}

// The climb ends on the upper screen: the camera shows it when the character dies.
TEST_F(JumpSignLevelsTest, HigherEndsOnTheUpperScreen) {
    ASSERT_NO_FATAL_FAILURE(StartLevelWithItsReplay(16));
    const engine::Ref<engine::Camera> camera = engine::Camera::Main(*e);
    ASSERT_TRUE(camera);
    while (game::PlayerControls::player() && Now() < 14) Frame();
    ASSERT_TRUE(Won());
    EXPECT_FLOAT_EQ(camera->transform().Position().y, 12);
}

// A hop on the way spends the first jump: the second still climbs the first step, the third
// no longer climbs the second, however often it is tried. The restart gives the full
// jump back, and the recorded way then wins.
TEST_F(JumpSignLevelsTest, LowerAfterASpentJumpNeedsARestart) {
    ASSERT_NO_FATAL_FAILURE(StartLevel(17,
                                       "0.50 hold Right\n1.20 press Jump\n2.20 press Jump\n3.00 press Jump\n"
                                       "3.80 press Jump\n4.60 press Jump\n5.20 release Right\n"
                                       // after the restart at 6 s: the recorded way
                                       "6.50 hold Right\n8.20 press Jump\n9.00 press Jump\n"));
    while (game::PlayerControls::player() && Now() < 6) Frame();
    const engine::Ref<game::PlayerControls> stuck = game::PlayerControls::player();
    ASSERT_TRUE(stuck) << "the character died";
    EXPECT_FALSE(Won());
    // On the first step (its top is at y -2.5), at the foot of the second.
    EXPECT_NEAR(stuck->transform().Position().y, -2, 0.05);
    EXPECT_LT(stuck->jumpForce, 5);

    const engine::Ref<game::RestartButton> restart = FindInScene<game::RestartButton>();
    ASSERT_TRUE(restart);
    restart->OnClick();
    Frame();
    ASSERT_TRUE(game::PlayerControls::player());
    EXPECT_FLOAT_EQ(game::PlayerControls::player()->jumpForce, 7.5f);

    while (!Won() && Now() < 11) Frame();
    EXPECT_TRUE(Won()) << "the level is not won after the restart";
}

}  // namespace
