// SPDX-License-Identifier: MIT
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/popups/PopupWindowBase.h"

namespace engine {
class Registry;
}  // namespace engine

namespace game {

// The level hint: a picture, a title and a message.
class PopupWindowHint : public PopupWindowBase {
public:
    static void Register(engine::Registry& registry);
    // --- per-object settings -----------------------------------------------------
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> messageText;
    engine::Ref<engine::Image> image;

    PopupTypes PopupType() const override { return PopupTypes::HINT; }
    // `args`: the picture (or nothing, which leaves the image without a sprite), the
    // title, the message (a missing text shows as empty).
    void Initialize(const PopupArgs& args) override;
};

}  // namespace game
