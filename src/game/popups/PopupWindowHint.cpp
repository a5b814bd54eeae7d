// SPDX-License-Identifier: MIT
#include "game/popups/PopupWindowHint.h"

namespace game {

namespace {
std::string TextOf(const PopupArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    return {};
}
}  // namespace

void PopupWindowHint::Initialize(const PopupArgs& args) {
    const auto* sprite = std::get_if<engine::SpriteRef>(&args.at(0));
    image->sprite = sprite ? *sprite : nullptr;
    titleText->text = TextOf(args.at(1));
    messageText->text = TextOf(args.at(2));
}

}  // namespace game
