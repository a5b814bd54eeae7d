#pragma once
#include <fstream>
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"

namespace engine {

// Writes what the player does as a replay file (see Replay.h), so that a solution played
// by hand can be replayed headless. It records the raw devices, not their effects: keys,
// pointer actions (which the replay routes through the UI again, pressing the same
// on-screen controls) and the buttons a gamepad holds. It reads Input after the source
// has fed it and before pointer routing (SystemPhase::InputRecording).
class InputRecorder : public EngineSystem {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit InputRecorder(const std::string& path);
    void OnInput(Engine& engine) override;

private:
    void Write(double time, const std::string& action);

    std::ofstream out_;
    bool keys_[static_cast<int>(Key::Count)] = {};
    std::map<std::string, bool> gamepadButtons_;
};

}  // namespace engine
