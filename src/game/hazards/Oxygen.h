// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// An air bubble: each time the character enters its trigger it gets back a random amount
// of air (0.1 to 0.6 of a full supply). The bubble stays and can be taken again.
class Oxygen : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static constexpr float kMinAir = 0.1f;
    static constexpr float kMaxAir = 0.6f;

    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
};

}  // namespace game
