// SPDX-License-Identifier: MIT
// RenderFieldCodecs.h comes first: the sprite codec must be seen before the fields use it.
#include "engine/render/RenderFieldCodecs.h"

#include "engine/content/Registry.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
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
#include "game/flow/RegisterFlow.h"
#include "game/flow/RestartButton.h"
#include "game/flow/SettingsWindow.h"
#include "game/flow/TouchControlSize.h"
#include "game/tiles/Door.h"

namespace game {

void RegisterFlow(engine::Registry& registry) {
    registry.Add<LevelMaster>("LevelMaster");
    registry.Add<GameMaster>("GameMaster")
        .Field("playerPrefab", &GameMaster::playerPrefab, engine::Required)
        .Field("playerSpawnPoint", &GameMaster::playerSpawnPoint, engine::Required)
        .Field("invis", &GameMaster::invis)
        .Operation("LoadNextLevel", &GameMaster::LoadNextLevel);
    registry.Add<PlayerControls>("PlayerControls")
        .RequiresComponent<engine::Body2D>()  // walks and jumps it
        .Field("jumpForce", &PlayerControls::jumpForce)
        .Field("speed", &PlayerControls::speed)
        .Field("deadPlayer", &PlayerControls::deadPlayer, engine::Required)
        // The skip button kills the character half a second after its tap.
        .Operation("Kill", &PlayerControls::Kill);
    registry.Add<LevelButton>("LevelButton")
        .Field("level", &LevelButton::level)
        .Field("openSprite", &LevelButton::openSprite)
        .Field("closeSprite", &LevelButton::closeSprite)
        .Operation("OnClick", &LevelButton::OnClick);
    registry.Add<RestartButton>("RestartButton")
        .Field("shortcut", &RestartButton::shortcut)
        .Operation("OnClick", &RestartButton::OnClick);
    registry.Add<MenuButton>("MenuButton").Operation("OnClick", &MenuButton::OnClick);
    registry.Add<ClearPrefsButton>("ClearPrefsButton");

    // The credits behind the menu's door, the settings' button to them, and the way back out.
    registry.Add<CreditsDoorway>("CreditsDoorway")
        .RequiresComponent<engine::BoxCollider2D>()
        .Field("door", &CreditsDoorway::door, engine::Required);
    registry.Add<CreditsButton>("CreditsButton").Operation("OnClick", &CreditsButton::OnClick);
    registry.Add<CreditsBackButton>("CreditsBackButton").Operation("OnClick", &CreditsBackButton::OnClick);

    // The level camera's two screens, and the changer that makes each jump higher or lower.
    registry.Add<CameraMover>("CameraMover");
    registry.Add<DeadBody>("DeadBody")
        .RequiresComponent<engine::Body2D>()
        .RequiresComponent<engine::BoxCollider2D>()
        .Field("slideSpeed", &DeadBody::slideSpeed);
    registry.Add<JumpForceChanger>("JumpForceChanger")
        .Field("changeEveryJump", &JumpForceChanger::changeEveryJump)
        .Field("step", &JumpForceChanger::step)
        .Field("limited", &JumpForceChanger::limited)
        .Field("limit", &JumpForceChanger::limit);
    registry.Add<JumpGauge>("JumpGauge")
        .Field("mark", &JumpGauge::mark, engine::Required)
        .Field("rod", &JumpGauge::rod)
        .Field("sign", &JumpGauge::sign)
        .Field("markAbove", &JumpGauge::markAbove)
        .Field("pulseFor", &JumpGauge::pulseFor)
        .Field("pulseScale", &JumpGauge::pulseScale);

    // The last level's end: a panel shown a while after the win, with the way to the menu.
    registry.Add<EndOverlay>("EndOverlay")
        .Field("panel", &EndOverlay::panel, engine::Required)
        .Field("delay", &EndOverlay::delay)
        .Operation("Show", &EndOverlay::Show);
    // Pause, settings and the windows' buttons; keyboard and pad focus; the level's
    // title card, cleared beat and controls hint; the menu's count of levels won.
    registry.Add<PauseMaster>("PauseMaster")
        .Field("window", &PauseMaster::window, engine::Required)
        .Operation("Open", &PauseMaster::Open)
        .Operation("Resume", &PauseMaster::Resume);
    registry.Add<SettingsLoader>("SettingsLoader");
    registry.Add<ResumeButton>("ResumeButton").Operation("OnClick", &ResumeButton::OnClick);
    registry.Add<OpenWindowButton>("OpenWindowButton")
        .Field("window", &OpenWindowButton::window, engine::Required)
        .Operation("OnClick", &OpenWindowButton::OnClick);
    registry.Add<CloseWindowButton>("CloseWindowButton").Operation("OnClick", &CloseWindowButton::OnClick);
    registry.Add<QuitButton>("QuitButton").Operation("OnClick", &QuitButton::OnClick);
    registry.Add<SettingSlider>("SettingSlider").RequiresComponent<engine::Slider>();
    registry.Add<SettingsWindow>("SettingsWindow")
        .Field("musicSlider", &SettingsWindow::musicSlider, engine::Required)
        .Field("effectsSlider", &SettingsWindow::effectsSlider, engine::Required)
        .Field("fullScreenLabel", &SettingsWindow::fullScreenLabel, engine::Required)
        .Field("smoothMotionLabel", &SettingsWindow::smoothMotionLabel, engine::Required)
        .Field("timerLabel", &SettingsWindow::timerLabel, engine::Required)
        .Field("onText", &SettingsWindow::onText)
        .Field("offText", &SettingsWindow::offText)
        .Operation("ToggleFullScreen", &SettingsWindow::ToggleFullScreen)
        .Operation("ToggleSmoothMotion", &SettingsWindow::ToggleSmoothMotion)
        .Operation("ToggleTimer", &SettingsWindow::ToggleTimer)
        .Operation("Close", &SettingsWindow::Close);
    registry.Add<AccessWindow>("AccessWindow")
        .Field("reducedMotionLabel", &AccessWindow::reducedMotionLabel)
        .Field("captionsLabel", &AccessWindow::captionsLabel)
        .Field("gameSpeedLabel", &AccessWindow::gameSpeedLabel)
        .Field("holdToToggleLabel", &AccessWindow::holdToToggleLabel)
        .Field("touchSizeLabel", &AccessWindow::touchSizeLabel)
        .Field("onText", &AccessWindow::onText)
        .Field("offText", &AccessWindow::offText)
        .Field("normalText", &AccessWindow::normalText)
        .Field("largeText", &AccessWindow::largeText)
        .Field("speedFormat", &AccessWindow::speedFormat)
        .Operation("ToggleReducedMotion", &AccessWindow::ToggleReducedMotion)
        .Operation("ToggleCaptions", &AccessWindow::ToggleCaptions)
        .Operation("NextGameSpeed", &AccessWindow::NextGameSpeed)
        .Operation("ToggleHoldToToggle", &AccessWindow::ToggleHoldToToggle)
        .Operation("ToggleTouchSize", &AccessWindow::ToggleTouchSize)
        .Operation("Close", &AccessWindow::Close);
    registry.Add<TouchControlSize>("TouchControlSize")
        .Field("largeSize", &TouchControlSize::largeSize)
        .Field("largePosition", &TouchControlSize::largePosition)
        .Field("largeHitPadding", &TouchControlSize::largeHitPadding);
    registry.Add<BindingButton>("BindingButton")
        .Field("action", &BindingButton::action, engine::Required)
        .Field("pad", &BindingButton::pad)
        .Field("label", &BindingButton::label, engine::Required)
        .Operation("OnClick", &BindingButton::OnClick);
    registry.Add<ControlsWindow>("ControlsWindow")
        .Field("messageLabel", &ControlsWindow::messageLabel, engine::Required)
        .Field("keyFocus", &ControlsWindow::keyFocus)
        .Field("waitKeyText", &ControlsWindow::waitKeyText)
        .Field("waitPadText", &ControlsWindow::waitPadText)
        .Field("swappedText", &ControlsWindow::swappedText)
        .Field("refusedText", &ControlsWindow::refusedText)
        .Field("reservedText", &ControlsWindow::reservedText)
        .Field("resetText", &ControlsWindow::resetText)
        .Operation("ResetToDefaults", &ControlsWindow::ResetToDefaults)
        .Operation("Close", &ControlsWindow::Close);
    registry.Add<KeyFocus>("KeyFocus")
        .Field("container", &KeyFocus::container)
        .Field("moreItems", &KeyFocus::moreItems)
        .Field("frame", &KeyFocus::frame)
        .Field("cancelButton", &KeyFocus::cancelButton)
        .Field("showAtOnce", &KeyFocus::showAtOnce)
        .Field("startAtLast", &KeyFocus::startAtLast)
        .Field("framePadding", &KeyFocus::framePadding);
    registry.Add<LevelTitleCard>("LevelTitleCard")
        .Field("label", &LevelTitleCard::label, engine::Required)
        .Field("format", &LevelTitleCard::format)
        .Field("names", &LevelTitleCard::names)
        .Field("showFor", &LevelTitleCard::showFor)
        .Field("fadeFor", &LevelTitleCard::fadeFor);
    registry.Add<LevelClearedBeat>("LevelClearedBeat")
        .Field("card", &LevelClearedBeat::card, engine::Required)
        .Field("countLabel", &LevelClearedBeat::countLabel, engine::Required)
        .Field("countFormat", &LevelClearedBeat::countFormat)
        .Field("timeLabel", &LevelClearedBeat::timeLabel)
        .Field("timeFormat", &LevelClearedBeat::timeFormat)
        .Field("newBestFormat", &LevelClearedBeat::newBestFormat)
        .Field("timeAndBestFormat", &LevelClearedBeat::timeAndBestFormat)
        .Field("delay", &LevelClearedBeat::delay);
    // Every level's record of play: the line on the level select, the timer in a level,
    // and the settings' way to clear it with the levels won.
    registry.Add<LevelRecordLine>("LevelRecordLine")
        .Field("levels", &LevelRecordLine::levels, engine::Required)
        .Field("focus", &LevelRecordLine::focus, engine::Required)
        .Field("card", &LevelRecordLine::card, engine::Required)
        .Field("label", &LevelRecordLine::label, engine::Required)
        .Field("triesForms", &LevelRecordLine::triesForms)
        .Field("noTriesText", &LevelRecordLine::noTriesText)
        .Field("bestFormat", &LevelRecordLine::bestFormat)
        .Field("skippedFormat", &LevelRecordLine::skippedFormat)
        .Field("gap", &LevelRecordLine::gap)
        .Field("overhang", &LevelRecordLine::overhang);
    registry.Add<LevelTimer>("LevelTimer").Field("label", &LevelTimer::label, engine::Required);
    registry.Add<ClearProgressButton>("ClearProgressButton").Operation("OnClick", &ClearProgressButton::OnClick);
    registry.Add<ControlsHint>("ControlsHint")
        .Field("level", &ControlsHint::level)
        .Field("label", &ControlsHint::label, engine::Required)
        .Field("keysText", &ControlsHint::keysText, engine::Required)
        .Field("touchText", &ControlsHint::touchText, engine::Required);
    // What the player must be told: a save that failed, a level that cannot be opened.
    registry.Add<NoticeBoard>("NoticeBoard")
        .Field("card", &NoticeBoard::card, engine::Required)
        .Field("label", &NoticeBoard::label, engine::Required);
    registry.Add<LevelsWonLabel>("LevelsWonLabel")
        .RequiresComponent<engine::Label>()
        .Field("format", &LevelsWonLabel::format);
    // The graphics load per device, and the frame rate, on every camera.
    registry.Add<QualityMaster>("QualityMaster")
        .RequiresComponent<engine::Camera>()  // swaps its post-processing profile
        .Field("lowEndProfile", &QualityMaster::lowEndProfile, engine::Required);
}

}  // namespace game
