// SPDX-License-Identifier: MIT
#pragma once
#include <fstream>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"
#include "engine/headless/Replay.h"

namespace engine {

// Writes what the player does as a replay file (see Replay.h), so that a solution played
// by hand can be replayed headless. It records the menu keys, pointer actions (which the
// replay routes through the UI again, pressing the same on-screen controls) and the actions
// the keyboard, a gamepad or a replay holds, by name (never the keys holding them, so the
// recording plays the same under any binding), every change as it came
// with the game time of its frame. A write that fails is reported once on standard error. It reads Input after the
// source has fed it and before pointer routing (SystemPhase::InputRecording).
class InputRecorder : public EngineSystem {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit InputRecorder(const std::string& path);
    void OnInput(Engine& engine) override;

private:
    void Write(const ReplayEvent& e);

    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace engine
