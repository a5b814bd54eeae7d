// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/EngineSystem.h"
#include "engine/headless/ReplayInput.h"

namespace app {

// Feeds the recorded solution of whichever level is on screen: content/replays/N.replay
// for level N. A replay's times count from the frame its level appeared, exactly as when
// the level is started on its own with --scene N --replay FILE, so one recording serves
// both. Levels without a recording get no input.
class Demo : public engine::EngineSystem {
public:
    explicit Demo(std::filesystem::path replayDir)
        : EngineSystem(engine::SystemPhase::InputSource), replayDir_(std::move(replayDir)) {}

    void OnInput(engine::Engine& engine) override;

    bool HasReplay(int level) const;
    // The level being played with its replay; 0 when none is.
    int Level() const { return replay_ ? level_ : 0; }
    // Game time at which the current level's replay's last event falls.
    double ReplayEnd() const;

private:
    void StartLevel(engine::Engine& engine, int level);
    std::filesystem::path ReplayPath(int level) const;

    std::filesystem::path replayDir_;
    std::string scene_;  // the scene seen at the last input step
    int level_ = 0;
    double levelStart_ = 0;
    std::unique_ptr<engine::ReplayInput> replay_;
};

// --demo: from the menu, taps level 1 and plays every recorded level in order, each won by
// its replay, printing "Level N won" for each. It ends when the next level has no
// recording, or after the last level has been won and the game has ended in its scene
// ("Gameover" in the log, 2 s after the win; the demo stops a second later). Returns 0, or 1
// when a replay fails to win its level (one line on standard error says which).
int RunDemo(const Options& options);

}  // namespace app
