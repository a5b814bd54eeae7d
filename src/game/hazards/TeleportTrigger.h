// SPDX-License-Identifier: MIT
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// A trigger area that moves the character the moment it enters. A reflective one mirrors
// it about the world's line x = 0 (depth 0) and pushes it back towards that line with an
// impulse of 10, on top of the velocity it has: the way out at one side of a level is the
// way in at the other. Otherwise it puts the character on one of `exits`, drawn at random
// (the engine's seeded numbers), velocity unchanged; with no exits it leaves it where it is.
//
// Every entry takes its number from the sequence in both modes (a mirror's goes unused),
// so the draws that come after it in a level do not depend on the mode; an empty list
// has nothing to draw from and takes none. Only objects tagged "Player" are moved.
class TeleportTrigger : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    std::vector<engine::Ref<TeleportTrigger>> exits;
    bool reflective = true;

    static constexpr float kPush = 10;

    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
};

}  // namespace game
