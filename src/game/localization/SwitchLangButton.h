// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "game/localization/Languages.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// A language choice in the menu: shows its language's own name ("ENGLISH", "РУССКИЙ") on
// the first label under it and switches the game to that language when tapped.
class SwitchLangButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object setting --------------------------------------------------------
    Languages language = Languages::ENGLISH;

    void OnClick();
    void Awake() override;
};

}  // namespace game
