// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/headless/Replay.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// On a UI button inside the hint window, beside the skip: a tap slides the window out and
// plays the level's recorded solution in the level (SolutionWatch). A level without a
// recording (or with a broken one) offers no such button: its object is switched off.
class ShowMeButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void Awake() override;

private:
    void OnClick();

    std::vector<engine::ReplayEvent> recording;
};

}  // namespace game
