// SPDX-License-Identifier: MIT
// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/localization/LanguageButton.h"
#include "game/localization/RegisterLocalization.h"
#include "game/localization/SwitchLangButton.h"
#include "game/localization/TranslateMaster.h"

namespace game {

void RegisterLocalization(engine::Registry& registry) {
    registry.Add<TranslateMaster>("TranslateMaster").Field("translates", &TranslateMaster::translates);
    registry.Add<SwitchLangButton>("SwitchLangButton")
        .RequiresComponent<engine::Button>()  // taps switch the language
        .Field("language", &SwitchLangButton::language, engine::Required)
        .Operation("OnClick", &SwitchLangButton::OnClick);
    registry.Add<LanguageButton>("LanguageButton")
        .RequiresComponent<engine::Image>()  // shows the flag
        .Field("rusFlag", &LanguageButton::rusFlag, engine::Required)
        .Field("usaFlag", &LanguageButton::usaFlag, engine::Required);
}

}  // namespace game
