// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace game {

// A hazard: the character whose collider enters the spike's trigger is killed.
class Spike : public engine::Component {
public:
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
};

}  // namespace game
