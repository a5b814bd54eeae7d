// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "engine/content/Prepared.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/popups/PopupStatus.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class PopupWindowBase;

// The popup windows of one level scene, shown one at a time, oldest first. A window is
// created (hidden, at rest under this object) as soon as it is asked for, and shown when
// nothing else is on screen and `timeout` seconds have passed since the last one closed.
// A request for a kind that is already waiting or on screen is dropped, so there is
// never more than one window of a kind.
class PopupMaster : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    // The queue of the running scene; a leftover from the previous scene is dead.
    static engine::Ref<PopupMaster>& instance();

    // --- per-object settings -----------------------------------------------------
    float timeout = 2;  // least seconds of game time between a close and the next show
    engine::TemplateRef hintPopupPrefab;  // carries a PopupWindowHint, stored inactive

    // Reports "ShowHint" with the current level, then asks the registered queue for the
    // hint window.
    static void ShowHintPopup(const engine::SpriteRef& imageSprite, const std::string& title,
                              const std::string& message);
    // Creates and queues the hint window unless one is already waiting or on screen.
    void AddHintPopup(const engine::SpriteRef& imageSprite, const std::string& title, const std::string& message);
    // The current window has slid out: it goes, and the gap before the next one begins.
    void HideCurrentPopup();

    PopupStatus Status() const { return status; }
    const std::vector<engine::Ref<PopupWindowBase>>& Queue() const { return popupsQueue; }
    const engine::Ref<PopupWindowBase>& CurrentPopup() const { return currentPopup; }

    void Awake() override;
    void Update() override;

private:
    void ShowNextPopup();

    // Empty from creation, not from the first frame: a tap in the scene's first frame is
    // routed before any before-first-frame step, and its window must not be lost.
    std::vector<engine::Ref<PopupWindowBase>> popupsQueue;
    engine::Ref<PopupWindowBase> currentPopup;
    // Game time is a double everywhere in the engine: a float here would let the gap end
    // a frame late once the game has run for a while.
    double lastShownTime = 0;
    PopupStatus status = PopupStatus::HIDDEN;
};

}  // namespace game
