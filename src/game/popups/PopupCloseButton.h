// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

class PopupWindowBase;

// On a UI button inside a popup window: a tap slides the window out.
class PopupCloseButton : public engine::Component {
public:
    static void Register(engine::Registry& registry);
    void Awake() override;

private:
    void OnClick();
    // The window this button sits in: on its own object or its nearest ancestor with one.
    engine::Ref<PopupWindowBase> popup() const;
};

}  // namespace game
