// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// Hands the character the rifle scope: the first time the character walks into this
// trigger, the scope comes into play and the trigger goes. Anything else passes through.
class ActivateScopeTrigger : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
};

}  // namespace game
