// SPDX-License-Identifier: MIT
#pragma once
#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Registry;
class SceneObject;
}  // namespace engine

namespace game {

// The level's pause: Escape, the pad's Start or the pause button (its own object's
// Button) opens the pause window, and game time stops while it is open, as when the
// window loses the focus: the level's timings, the music fade and delayed calls wait, and
// the character takes no input. Resume goes on where it stopped. Leaving the level
// (restart or menu from the window) ends the pause with it.
class PauseMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    static engine::Ref<PauseMaster>& instance();

    // --- per-object settings -----------------------------------------------------
    engine::TemplateRef window;  // the pause window, made when the pause begins

    bool IsOpen() const { return static_cast<bool>(open); }
    void Open();
    void Resume();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndPause();

    engine::Ref<engine::SceneObject> open;
    bool pausing = false;
};

// Buttons of the game's windows, bound to a Button's tap in content.
// Ends the pause (the pause window's "resume").
class ResumeButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();
};

// Opens a window (settings, the quit question) over whatever is on the screen; its
// buttons get the click sound.
class OpenWindowButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    engine::TemplateRef window;
    // A window of the same standing opened from this one (the settings' accessibility
    // window): the window this button sits in hides while it is open, so no edge of it
    // shows around the new one, and comes back as it was when the new one goes.
    bool hideOwnWindow = false;
    void OnClick();
};

// On a window that hid the one it was opened from: shows that one again when it goes, its
// keys' focus on the control it had.
class ShowOpenerAgain : public engine::Component {
public:
    engine::Ref<engine::SceneObject> opener;
    void OnDestroy() override;
};

// Removes the window it sits in: the root object above it.
class CloseWindowButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();
};

// Ends the game (the quit question's "yes").
class QuitButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void OnClick();
};

}  // namespace game
