// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/popups/PopupTypes.h"

namespace game {

// One value handed to a window when it is filled: nothing, a sprite or a text.
using PopupArg = std::variant<std::monostate, engine::SpriteRef, std::string>;
using PopupArgs = std::vector<PopupArg>;

// A popup window: every kind derives from it. The queue creates the window hidden at
// rest, fills it (Initialize) and, when its turn comes, shows it: the window drops in from
// 1080 reference units above its resting place, slowing as it nears it. Closed, it rises
// back the same way and, once up there, tells the queue, which destroys it.
//
// Positions are local, in the space of the queue's object: rest at (0, 0, 0), off screen
// at (0, 1080, 0).
class PopupWindowBase : public engine::Component {
public:
    static constexpr engine::Vec3 kRestPosition{0, 0, 0};
    static constexpr engine::Vec3 kOffScreenPosition{0, 1080, 0};

    virtual PopupTypes PopupType() const = 0;
    virtual void Initialize(const PopupArgs& args) = 0;

    // Places the window off screen, makes it visible and slides it in.
    void ShowPopup();
    // Stops a slide under way and slides the window out from where it is; a second call
    // restarts the slide-out. At its end the queue destroys the window.
    void HidePopup();

private:
    engine::Routine SmoothShow();
    engine::Routine SmoothHide();
};

}  // namespace game
