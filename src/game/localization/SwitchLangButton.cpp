// SPDX-License-Identifier: MIT
#include "game/localization/SwitchLangButton.h"

#include <string>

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

}  // namespace game
