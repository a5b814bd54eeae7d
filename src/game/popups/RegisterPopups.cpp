// SPDX-License-Identifier: MIT
#include "game/popups/RegisterPopups.h"

#include "game/popups/AdsMaster.h"
#include "game/popups/HintButton.h"
#include "game/popups/PopupCloseButton.h"
#include "game/popups/PopupMaster.h"
#include "game/popups/PopupWindowHint.h"
#include "game/popups/ShowMeButton.h"
#include "game/popups/SkipLevelButton.h"
#include "game/popups/WatchingBadge.h"

namespace game {

// Passes one registry through the popup components' own Register functions, so each class keeps
// its name and settings beside its code.
void RegisterPopups(engine::Registry& registry) {
    PopupMaster::Register(registry);
    // PopupWindowBase has no line here: it is abstract, so each concrete window kind registers
    // itself.
    PopupWindowHint::Register(registry);
    PopupCloseButton::Register(registry);
    SkipLevelButton::Register(registry);
    ShowMeButton::Register(registry);
    WatchingBadge::Register(registry);
    HintButton::Register(registry);
    AdsMaster::Register(registry);
}

}  // namespace game
