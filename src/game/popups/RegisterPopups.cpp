// SPDX-License-Identifier: MIT
// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "game/popups/AdsMaster.h"
#include "game/popups/HintButton.h"
#include "game/popups/PopupCloseButton.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowHint.h"
#include "game/popups/RegisterPopups.h"
#include "game/popups/ShowMeButton.h"
#include "game/popups/SkipLevelButton.h"
#include "game/popups/WatchingBadge.h"

namespace game {

void RegisterPopups(engine::Registry& registry) {
    registry.Add<PopupMaster>("PopupMaster")
        .Field("timeout", &PopupMaster::timeout)
        .Field("hintPopupPrefab", &PopupMaster::hintPopupPrefab, engine::Required);
    registry.Add<PopupWindowHint>("PopupWindowHint")
        .Field("titleText", &PopupWindowHint::titleText, engine::Required)
        .Field("messageText", &PopupWindowHint::messageText, engine::Required)
        .Field("image", &PopupWindowHint::image, engine::Required);
    registry.Add<PopupCloseButton>("PopupCloseButton").RequiresComponent<engine::Button>();
    registry.Add<SkipLevelButton>("SkipLevelButton").RequiresComponent<engine::Button>();
    registry.Add<ShowMeButton>("ShowMeButton").RequiresComponent<engine::Button>();
    registry.Add<WatchingBadge>("WatchingBadge").Field("badge", &WatchingBadge::badge, engine::Required);
    registry.Add<HintButton>("HintButton").RequiresComponent<engine::Button>();
    registry.Add<AdsMaster>("AdsMaster").Field("adsKey", &AdsMaster::adsKey).Field("adsTimeout", &AdsMaster::adsTimeout);
}

}  // namespace game
