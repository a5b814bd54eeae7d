// SPDX-License-Identifier: MIT
#include "game/localization/RegisterLocalization.h"

#include "game/localization/LanguageButton.h"
#include "game/localization/SwitchLangButton.h"
#include "game/localization/TranslateMaster.h"

namespace game {

// Adds nothing itself: it hands the one registry to three components' own Register, so a further
// localization component needs its call here.
void RegisterLocalization(engine::Registry& registry) {
    TranslateMaster::Register(registry);
    SwitchLangButton::Register(registry);
    LanguageButton::Register(registry);
}

}  // namespace game
