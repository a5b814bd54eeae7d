// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The level's hint: loaded with the level's scene (the picture, the title and the message
// of the current level, in English), shown in the hint window in the language of the
// moment when tapped. The button is there only
// while a rewarded video is ready (AdsMaster): otherwise it is see-through and ignores taps.
class HintButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // Public, but creation overwrites whatever the content sets.
    engine::SpriteRef hintSprite;
    std::string title;
    std::string message;
    engine::Ref<engine::Button> button;  // on this object, fetched at creation

    void Awake() override;
    // Availability, every frame: interactable and opaque, or neither.
    void Update() override;

private:
    void OnClick();
    // The hint of LevelMaster::currentLevel(), from LevelHints/N/{HintSprite,Title,Message}.
    void Initialize();
};

}  // namespace game
