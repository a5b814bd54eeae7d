// SPDX-License-Identifier: MIT
#include "game/localization/LanguageButton.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/ui/Image.h"
#include "game/localization/TranslateMaster.h"

namespace game {

// Keeps a flag image in step with the game's language by polling: Update compares currentLang with
// TranslateMaster and calls SwitchLang only when they differ. Awake has to come first, since
// SwitchLang writes through the image fetched there.
void LanguageButton::Awake() {
    image = GetComponent<engine::Image>();
    // English until the first frame step shows the current language.
    SwitchLang(Languages::ENGLISH);
}

void LanguageButton::Update() {
    if (currentLang != TranslateMaster::Language()) SwitchLang(TranslateMaster::Language());
}

// The language is recorded even when it has neither flag: the old sprite stays, and Update does
// not ask again until the language changes.
void LanguageButton::SwitchLang(Languages lang) {
    currentLang = lang;
    if (lang == Languages::RUSSIAN)
        image->sprite = rusFlag;
    else if (lang == Languages::ENGLISH)
        image->sprite = usaFlag;
}

void LanguageButton::Register(engine::Registry& registry) {
    registry.Add<LanguageButton>("LanguageButton")
        .RequiresComponent<engine::Image>()  // shows the flag
        .Field("rusFlag", &LanguageButton::rusFlag, engine::Required)
        .Field("usaFlag", &LanguageButton::usaFlag, engine::Required);
}

}  // namespace game
