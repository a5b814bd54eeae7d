// SPDX-License-Identifier: MIT
#include "game/localization/SwitchLangButton.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/localization/TranslateMaster.h"

namespace game {

void SwitchLangButton::Awake() {
    GetComponent<engine::Button>()->clickListeners.Subscribe(*this, &SwitchLangButton::OnClick);
    // Each language is named in itself, whatever the current one is.
    if (auto label = Object().GetComponentInChildren<engine::Label>(true))
        label->text = std::string(LanguageName(language));
}

void SwitchLangButton::OnClick() { TranslateMaster::instance()->ChangeLanguage(language); }

void SwitchLangButton::Register(engine::Registry& registry) {
    registry.Add<SwitchLangButton>("SwitchLangButton")
        .RequiresComponent<engine::Button>()  // taps switch the language
        .Field("language", &SwitchLangButton::language, engine::Required)
        .Operation("OnClick", &SwitchLangButton::OnClick);
}

}  // namespace game
