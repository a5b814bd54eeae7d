// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Label;
}

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The on-screen timer of a level, for players who race: the attempt's game time, as the
// record counts it (a pause stops it, the win holds it). Shown only while the player has
// it on in the settings (off by default), and never over a recorded solution being watched.
class LevelTimer : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::Label> label;  // on an object of its own, shown and hidden

    void Update() override;
};

}  // namespace game
