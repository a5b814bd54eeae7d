// SPDX-License-Identifier: MIT
#include "game/popups/PopupMaster.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/LevelMaster.h"
#include "game/localization/TranslateMaster.h"
#include "game/popups/PopupWindowBase.h"

namespace game {

// Runs a scene's popup windows through a queue. A request builds its window at once and appends
// it; Update moves the front one to the screen when the status is HIDDEN and the gap is over.
// HideCurrentPopup must be called for each shown window, since only it sets the status back and
// lets the next one through.
engine::Ref<PopupMaster>& PopupMaster::instance() { return GameSession::Current().popupMaster; }

void PopupMaster::Awake() {
    if (instance()) {
        // A second queue in one scene never runs; its windows, if any, go with it.
        GetEngine().DestroyImmediate(Object());
        return;
    }
    instance() = SelfRef<PopupMaster>();
}

void PopupMaster::Update() {
    if (status == PopupStatus::SHOWN) return;
    if (popupsQueue.empty()) return;
    // With a timeout of 2 and a close at 10.0, the next window waits for the first frame at 12.0
    // or later.
    if (GetEngine().GetTime().time < lastShownTime + timeout) return;
    ShowNextPopup();
}

void PopupMaster::ShowNextPopup() {
    status = PopupStatus::SHOWN;
    currentPopup = popupsQueue.front();
    currentPopup->ShowPopup();
    // Erased only now, after currentPopup has taken its own reference, so the window is found in
    // one place or the other throughout.
    popupsQueue.erase(popupsQueue.begin());
}

void PopupMaster::ShowHintPopup(const engine::SpriteRef& imageSprite, const std::string& title,
                                const std::string& message) {
    engine::Engine::Current().GetAnalytics().Report("ShowHint", {{"Level", LevelMaster::currentLevel()}});
    // A scene without a queue offers no hints: the request ends with its report.
    if (instance()) instance()->AddHintPopup(imageSprite, title, message);
}

void PopupMaster::AddHintPopup(const engine::SpriteRef& imageSprite, const std::string& title,
                               const std::string& message) {
    const auto isHint = [](const engine::Ref<PopupWindowBase>& w) { return w->PopupType() == PopupTypes::HINT; };
    if (std::any_of(popupsQueue.begin(), popupsQueue.end(), isHint)) return;
    // A shown window has left the queue, so it needs its own check.
    if (currentPopup && isHint(currentPopup)) return;

    engine::Engine& engine = GetEngine();
    engine::Ref<engine::SceneObject> copy = engine.Instantiate(hintPopupPrefab, {}, 0, &Object());
    if (AudioMaster::instance()) AudioMaster::instance()->AddClickToButtons(*copy);
    // The window comes after the scene's translation pass, so its own labels ("Skip level")
    // are put into the current language here.
    TranslateMaster::TranslateLabels(*copy);
    copy->transform.SetLocalPosition(PopupWindowBase::kRestPosition);
    copy->transform.SetLocalRotation(0);
    engine::Ref<PopupWindowBase> window = copy->GetComponent<PopupWindowBase>();
    window->Initialize({imageSprite, title, message});
    popupsQueue.push_back(window);
}

void PopupMaster::HideCurrentPopup() {
    status = PopupStatus::HIDDEN;
    // Destroy comes before Reset because the object is reached through currentPopup.
    if (currentPopup) GetEngine().Destroy(currentPopup->Object());
    currentPopup.Reset();
    // Despite its name this holds the time of the close, so time spent on screen does not count
    // towards the gap.
    lastShownTime = GetEngine().GetTime().time;
}

void PopupMaster::Register(engine::Registry& registry) {
    registry.Add<PopupMaster>("PopupMaster")
        .Field("timeout", &PopupMaster::timeout)
        .Field("hintPopupPrefab", &PopupMaster::hintPopupPrefab, engine::Required);
}

}  // namespace game
