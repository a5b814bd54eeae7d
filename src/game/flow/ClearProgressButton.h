// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The "yes" of the settings' "Clear progress" question: the levels won and every level's
// record of play go (the settings and the language stay), and the question closes. In the
// menu the level select is built again, so it shows the fresh start at once.
class ClearProgressButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();
};

}  // namespace game
