// SPDX-License-Identifier: MIT
#include "game/localization/LanguageButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/localization/TranslateMaster.h"

namespace game {

void LanguageButton::Awake() {
    image = GetComponent<engine::Image>();
    // English until the first frame step shows the current language.
    SwitchLang(Languages::ENGLISH);
}

void LanguageButton::Update() {
    if (currentLang != TranslateMaster::Language()) SwitchLang(TranslateMaster::Language());
}

void LanguageButton::SwitchLang(Languages lang) {
    currentLang = lang;
    if (lang == Languages::RUSSIAN)
        image->sprite = rusFlag;
    else if (lang == Languages::ENGLISH)
        image->sprite = usaFlag;
}

}  // namespace game
