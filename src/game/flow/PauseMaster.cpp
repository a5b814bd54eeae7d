// SPDX-License-Identifier: MIT
#include "game/flow/PauseMaster.h"

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/KeyFocus.h"
#include "game/localization/TranslateMaster.h"

namespace game {

// Runs the level's pause and the buttons of the game's windows. Open stops game time and makes the
// pause window, Resume destroys it, and EndPause gives the time back however the window went: by
// Resume, by a button of its own or with the level. Two of the button components work on whole
// windows, climbing from their own object to the root above it to hide or destroy that.
engine::Ref<PauseMaster>& PauseMaster::instance() { return GameSession::Current().pauseMaster; }

namespace {
engine::Ref<engine::SceneObject> OpenWindow(engine::Engine& engine, const engine::TemplateRef& window) {
    engine::Ref<engine::SceneObject> made = engine.Instantiate(window, {0, 0, 0}, 0);
    if (auto audio = AudioMaster::instance()) audio->AddClickToButtons(*made);
    // Made after the scene's translation pass: its labels are put into the language here.
    TranslateMaster::TranslateLabels(*made);
    return made;
}
}  // namespace

void PauseMaster::Awake() {
    instance() = SelfRef<PauseMaster>();
    if (auto own = GetComponent<engine::Button>()) own->clickListeners.Subscribe(*this, &PauseMaster::Open);
}

// A pause whose window has gone is ended before the keys are read, so a press in the same frame
// can begin a new one.
void PauseMaster::Update() {
    // The window went some other way (closed by a button of its own): the pause ends with it.
    if (pausing && !open) EndPause();
    // A window with keys of its own (the pause window itself, settings) handles Escape.
    if (open || KeyFocus::Top()) return;
    const engine::Input& in = GetEngine().GetInput();
    if (in.GetKeyDown(engine::Key::Escape) || in.GetButtonDown("Pause")) Open();
}

// A second call while the window is up changes nothing, so a tap and a key press in one frame make
// one window.
void PauseMaster::Open() {
    if (open) return;
    GetEngine().SetGamePaused(true);
    // Remembers that this object stopped the time, so EndPause starts it again only for a pause
    // begun here.
    pausing = true;
    open = OpenWindow(GetEngine(), window);
}

void PauseMaster::Resume() {
    if (!open) return;
    GetEngine().Destroy(*open);
    EndPause();
}

void PauseMaster::EndPause() {
    open.Reset();
    if (pausing) GetEngine().SetGamePaused(false);
    pausing = false;
}

// The paused state is set on the engine, not on this object, so it has to be given back when the
// level goes while paused. With no pause running, this changes nothing.
void PauseMaster::OnDestroy() { EndPause(); }

void ResumeButton::OnClick() {
    if (auto pause = PauseMaster::instance()) pause->Resume();
}

void OpenWindowButton::OnClick() {
    engine::Ref<engine::SceneObject> made = OpenWindow(GetEngine(), window);
    if (!hideOwnWindow || !made) return;
    engine::SceneObject* own = &Object();
    while (own->Parent()) own = own->Parent();
    // The way back hangs on the new window's own end, so whichever path destroys that window, the
    // opener is shown again.
    made->AddComponent<ShowOpenerAgain>()->opener = own->SelfRef();
    own->SetActive(false);
}

void ShowOpenerAgain::OnDestroy() {
    // The opener may have gone first, as when both windows are removed together.
    if (opener && opener->IsAlive()) opener->SetActive(true);
}

void CloseWindowButton::OnClick() {
    engine::SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    // If this is the pause window, PauseMaster finds its `open` reference empty in Update and ends
    // the pause there.
    GetEngine().Destroy(*root);
}

void QuitButton::OnClick() { GetEngine().RequestQuit(); }

void PauseMaster::Register(engine::Registry& registry) {
    registry.Add<PauseMaster>("PauseMaster")
        .Field("window", &PauseMaster::window, engine::Required)
        .Operation("Open", &PauseMaster::Open)
        .Operation("Resume", &PauseMaster::Resume);
}

void ResumeButton::Register(engine::Registry& registry) {
    registry.Add<ResumeButton>("ResumeButton").Operation("OnClick", &ResumeButton::OnClick);
}

void OpenWindowButton::Register(engine::Registry& registry) {
    registry.Add<OpenWindowButton>("OpenWindowButton")
        .Field("window", &OpenWindowButton::window, engine::Required)
        .Field("hideOwnWindow", &OpenWindowButton::hideOwnWindow)
        .Operation("OnClick", &OpenWindowButton::OnClick);
}

void CloseWindowButton::Register(engine::Registry& registry) {
    registry.Add<CloseWindowButton>("CloseWindowButton").Operation("OnClick", &CloseWindowButton::OnClick);
}

void QuitButton::Register(engine::Registry& registry) {
    registry.Add<QuitButton>("QuitButton").Operation("OnClick", &QuitButton::OnClick);
}

}  // namespace game
