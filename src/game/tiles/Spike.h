// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// A hazard: the character whose collider enters the spike's trigger is killed.
class Spike : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
};

}  // namespace game
