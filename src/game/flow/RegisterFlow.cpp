// SPDX-License-Identifier: MIT
#include "game/flow/RegisterFlow.h"

#include "game/flow/AccessWindow.h"
#include "game/flow/CameraMover.h"
#include "game/flow/ClearPrefsButton.h"
#include "game/flow/ClearProgressButton.h"
#include "game/flow/ControlsWindow.h"
#include "game/flow/Credits.h"
#include "game/flow/DeadBody.h"
#include "game/flow/EndOverlay.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GameSettings.h"
#include "game/flow/JumpForceChanger.h"
#include "game/flow/JumpGauge.h"
#include "game/flow/KeyFocus.h"
#include "game/flow/LevelButton.h"
#include "game/flow/LevelFeedback.h"
#include "game/flow/LevelMaster.h"
#include "game/flow/LevelRecordLine.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/MenuButton.h"
#include "game/flow/NoticeBoard.h"
#include "game/flow/PauseMaster.h"
#include "game/flow/PlayerControls.h"
#include "game/flow/QualityMaster.h"
#include "game/flow/RestartButton.h"
#include "game/flow/SettingsWindow.h"
#include "game/flow/ShowOnScreen.h"
#include "game/flow/TouchControlSize.h"

namespace game {

void RegisterFlow(engine::Registry& registry) {
    LevelMaster::Register(registry);
    GameMaster::Register(registry);
    PlayerControls::Register(registry);
    LevelButton::Register(registry);
    RestartButton::Register(registry);
    MenuButton::Register(registry);
    ClearPrefsButton::Register(registry);

    // The credits behind the menu's door, the settings' button to them, and the way back out.
    CreditsDoorway::Register(registry);
    CreditsButton::Register(registry);
    CreditsBackButton::Register(registry);

    // The level camera's two screens, what is kept to one of them, and the changer that
    // makes each jump higher or lower.
    CameraMover::Register(registry);
    ShowOnScreen::Register(registry);
    DeadBody::Register(registry);
    JumpForceChanger::Register(registry);
    JumpGauge::Register(registry);

    // The last level's end: a panel shown a while after the win, with the way to the menu.
    EndOverlay::Register(registry);
    // Pause, settings and the windows' buttons; keyboard and pad focus; the level's
    // title card, cleared beat and controls hint; the menu's count of levels won.
    PauseMaster::Register(registry);
    SettingsLoader::Register(registry);
    ResumeButton::Register(registry);
    OpenWindowButton::Register(registry);
    CloseWindowButton::Register(registry);
    QuitButton::Register(registry);
    SettingSlider::Register(registry);
    SettingsWindow::Register(registry);
    AccessWindow::Register(registry);
    TouchControlSize::Register(registry);
    BindingButton::Register(registry);
    ControlsWindow::Register(registry);
    KeyFocus::Register(registry);
    LevelTitleCard::Register(registry);
    LevelClearedBeat::Register(registry);
    // Every level's record of play: the line on the level select, the timer in a level,
    // and the settings' way to clear it with the levels won.
    LevelRecordLine::Register(registry);
    LevelTimer::Register(registry);
    ClearProgressButton::Register(registry);
    ControlsHint::Register(registry);
    // What the player must be told: a save that failed, a level that cannot be opened.
    NoticeBoard::Register(registry);
    LevelsWonLabel::Register(registry);
    // The graphics load per device, and the frame rate, on every camera.
    QualityMaster::Register(registry);
}

}  // namespace game
