// SPDX-License-Identifier: MIT
#pragma once
// Keys and pointers fed in the frame's input step, as the window feeds them: a press made
// between frames would be forgotten when the next frame begins.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Input.h"

namespace testsupport {

class InputFeed : public engine::EngineSystem {
public:
    InputFeed() : EngineSystem(engine::SystemPhase::InputSource) {}
    // Run once each, at the next frame's input step.
    std::vector<std::function<void(engine::Input&)>> next;
    void OnInput(engine::Engine& e) override {
        for (auto& f : next) f(e.GetInput());
        next.clear();
    }
};

}  // namespace testsupport
