// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// On a UI button inside the hint window: a tap slides the window out and kills the
// character half a second later, which wins the level like any other death.
class SkipLevelButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr float kKillDelay = 0.5f;

    void Awake() override;

private:
    void OnClick();
};

}  // namespace game
