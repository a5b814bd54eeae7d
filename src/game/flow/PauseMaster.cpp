// SPDX-License-Identifier: MIT
#include "game/flow/PauseMaster.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/KeyFocus.h"
#include "game/localization/TranslateMaster.h"

namespace game {

engine::Ref<PauseMaster>& PauseMaster::instance() { return GameSession::Current().pauseMaster; }

namespace {
engine::Ref<engine::SceneObject> OpenWindow(const engine::TemplateRef& window) {
    engine::Ref<engine::SceneObject> made = engine::Engine::Current().Instantiate(window, {0, 0, 0}, 0);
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

void PauseMaster::Update() {
    // The window went some other way (closed by a button of its own): the pause ends with it.
    if (pausing && !open) EndPause();
    // A window with keys of its own (the pause window itself, settings) handles Escape.
    if (open || KeyFocus::Top()) return;
    const engine::Input& in = engine::Engine::Current().GetInput();
    if (in.GetKeyDown(engine::Key::Escape) || in.GetButtonDown("Pause")) Open();
}

void PauseMaster::Open() {
    if (open) return;
    engine::Engine::Current().SetGamePaused(true);
    pausing = true;
    open = OpenWindow(window);
}

void PauseMaster::Resume() {
    if (!open) return;
    engine::Engine::Current().Destroy(*open);
    EndPause();
}

void PauseMaster::EndPause() {
    open.Reset();
    if (pausing) engine::Engine::Current().SetGamePaused(false);
    pausing = false;
}

void PauseMaster::OnDestroy() { EndPause(); }

void ResumeButton::OnClick() {
    if (auto pause = PauseMaster::instance()) pause->Resume();
}

void OpenWindowButton::OnClick() { OpenWindow(window); }

void CloseWindowButton::OnClick() {
    engine::SceneObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    engine::Engine::Current().Destroy(*root);
}

void QuitButton::OnClick() { engine::Engine::Current().RequestQuit(); }

}  // namespace game
