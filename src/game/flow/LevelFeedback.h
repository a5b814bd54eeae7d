// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InputBindings.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/flow/LevelRecord.h"

namespace engine {
class Label;
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// "{0} of {1}" with the arguments in place; a placeholder without an argument stays.
std::string FormatText(const std::string& format, const std::vector<std::string>& args);

// The card a level starts with ("Level 7 · Bridge"): shown for a moment, then it fades,
// or goes at once when the level is won first. It takes no pointer and no key, so the
// level can be played at once.
class LevelTitleCard : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::Label> label;
    std::string format = "Level {0} · {1}";
    std::vector<std::string> names;  // level 1 first; a level without a name shows its number
    float showFor = 2.2f;            // seconds of game time before the fade
    float fadeFor = 0.5f;

    std::string Text() const;
    void Start() override;
    // Gone at the win, so that the cleared card has the place to itself.
    void Update() override;

private:
    engine::Routine ShowThenFade();
};

// The short "level cleared" beat between the win and the next level: a small card with
// the levels done out of all of them and the attempt's time ("New best: 0:09.4" when it
// beats the stored best, the time alone on the first solve), over the top of the screen,
// so the dead body and the splat stay in sight. As it shows, whatever another canvas draws
// where the card lies (a level's rule card under the title) goes, so that the win reads.
class LevelClearedBeat : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::SceneObject> card;  // inactive until the win
    engine::Ref<engine::Label> countLabel;
    std::string countFormat = "{0} of {1} levels done";
    engine::Ref<engine::Label> timeLabel;  // empty for a skip, or an attempt not counted
    std::string timeFormat = "Time: {0}";
    std::string newBestFormat = "New best: {0}";
    std::string timeAndBestFormat = "Time: {0} · best {1}";
    float delay = 0.35f;  // lets the splat land first

    // The time line for a win's outcome, in the current language.
    std::string TimeText(const WinOutcome& outcome) const;

    bool Shown() const { return shown; }
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowCount();
    void HideWhatTheCardCovers();
    engine::Routine ShowAfterDelay();
    bool started = false;
    bool shown = false;
};

// The controls, shown small on one level (the first) until the player first moves: the
// keys on a desktop (the player's own, once they bound others), the on-screen buttons once the
// last pointer was a finger. Once the player has moved it stays away for the rest of the run.
class ControlsHint : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    int level = 1;
    engine::Ref<engine::Label> label;
    std::string keysText;
    std::string touchText;

    void Start() override;
    void Update() override;

    // What the hint says on a keyboard with these bindings, in the current language.
    std::string KeysText(const engine::InputBindings& bindings) const;

private:
    static bool& moved();
};

// The menu's count of levels won, "{0} / {1}". Like the cards above, it is built again in
// the new language when the player changes it.
class LevelsWonLabel : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    std::string format = "{0} / {1}";
    void Start() override;

private:
    void Show();
};

}  // namespace game
