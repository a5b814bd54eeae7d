// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/headless/Replay.h"

namespace engine {

// Feeds a replay's events into the engine's input at the frames their times fall on.
class ReplayInput : public EngineSystem {
public:
    explicit ReplayInput(std::vector<ReplayEvent> events)
        : EngineSystem(SystemPhase::InputSource), events_(std::move(events)) {}
    void OnInput(Engine& engine) override;
    double EndTime() const { return events_.empty() ? 0 : events_.back().time; }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
    std::vector<std::string> releaseNextFrame_;  // "press": held for one frame
    std::vector<ReplayEvent> pointerUpNextFrame_;  // "tap": up one frame after down
};

}  // namespace engine
