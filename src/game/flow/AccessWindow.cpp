// SPDX-License-Identifier: MIT
#include "game/flow/AccessWindow.h"

#include "engine/content/Registry.h"

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/localization/TranslateMaster.h"

namespace game {

// Lets the player change the accessibility settings, working on a copy read from the preferences
// when the window awakes. Each button's operation changes one field of that copy and calls
// Changed, which merges the window's fields into freshly read settings, stores them and redraws
// the labels. The game speed is also handed to the engine on the way. Show translates the texts as
// it writes them, so it runs again whenever the language changes.
void AccessWindow::Awake() {
    settings = GameSettings::Read(GetEngine().GetPrefs());
    Show();
    TranslateMaster::OnLanguageChanged(*this, [this] { Show(); });
}

void AccessWindow::ToggleReducedMotion() {
    settings.reducedMotion = !settings.reducedMotion;
    Changed();
}

void AccessWindow::ToggleCaptions() {
    settings.captions = !settings.captions;
    Changed();
}

void AccessWindow::NextGameSpeed() {
    settings.gameSpeed = GameSettings::NextGameSpeed(settings.gameSpeed);
    // Storing alone does not reach the running engine from here, so the new speed is applied to it
    // as well.
    settings.ApplyGameSpeed(GetEngine());
    Changed();
}

void AccessWindow::ToggleHoldToToggle() {
    settings.holdToToggle = !settings.holdToToggle;
    Changed();
}

void AccessWindow::ToggleTouchSize() {
    settings.largeTouchControls = !settings.largeTouchControls;
    Changed();
}

// Only this window's own settings go back: the volumes and the window's state may have
// changed under it (F11) and are the settings window's.
void AccessWindow::Changed() {
    engine::Prefs& prefs = GetEngine().GetPrefs();
    // Read again just before writing: storing the window's own copy whole would bring back the
    // volumes as they were when it opened.
    GameSettings stored = GameSettings::Read(prefs);
    // Every setting this window edits needs its line here; without one its label would change but
    // the choice would not be stored.
    stored.reducedMotion = settings.reducedMotion;
    stored.captions = settings.captions;
    stored.gameSpeed = settings.gameSpeed;
    stored.holdToToggle = settings.holdToToggle;
    stored.largeTouchControls = settings.largeTouchControls;
    stored.Store(prefs);
    Show();
}

void AccessWindow::Show() {
    // Rows without a label are skipped, which is what lets a window leave one out.
    const auto show = [](const engine::Ref<engine::Label>& label, const std::string& text) {
        if (label) label->text = TranslateMaster::Translate(text);
    };
    show(reducedMotionLabel, settings.reducedMotion ? onText : offText);
    show(captionsLabel, settings.captions ? onText : offText);
    show(holdToToggleLabel, settings.holdToToggle ? onText : offText);
    show(touchSizeLabel, settings.largeTouchControls ? largeText : normalText);
    if (gameSpeedLabel) {
        // The format is translated before the number goes in, so the table needs one entry for all
        // speeds: 75 gives "75 %". A translation without {0} is shown as it stands.
        std::string text = TranslateMaster::Translate(speedFormat);
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(settings.gameSpeed));
        gameSpeedLabel->text = text;
    }
}

// Nothing is saved here, since each change was stored when it was made.
void AccessWindow::Close() { GetEngine().Destroy(Object()); }

void AccessWindow::Register(engine::Registry& registry) {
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
}

}  // namespace game
