#pragma once
#include "engine/core/Component.h"

namespace game {

// Plays the current level again from its start. Bound to a UI button's tap in content.
class RestartButton : public engine::Component {
public:
    // Reports "Restart" and reloads the active scene (the plain load: progress and the
    // current level stay as they are).
    void OnClick();
};

}  // namespace game
