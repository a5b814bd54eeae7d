// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/localization/Languages.h"

namespace engine {
class Image;
class Registry;
}  // namespace engine

namespace game {

// The flag of the current language, on the image of its own object. It follows every
// change of language at the next frame step.
class LanguageButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::SpriteRef rusFlag;
    engine::SpriteRef usaFlag;

    // Shows the flag of `lang`; any other value leaves the image as it is.
    void SwitchLang(Languages lang);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Image> image;
    Languages currentLang = Languages::ENGLISH;
};

}  // namespace game
