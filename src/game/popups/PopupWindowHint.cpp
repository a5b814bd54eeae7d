// SPDX-License-Identifier: MIT
#include "game/popups/PopupWindowHint.h"

#include "engine/content/Registry.h"

namespace game {

namespace {
// Fills the hint window from a positional argument list, testing the type each value holds, so an
// empty or differently typed entry blanks its field instead of failing.
std::string TextOf(const PopupArg& arg) {
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    return {};
}
}  // namespace

void PopupWindowHint::Initialize(const PopupArgs& args) {
    // at() throws on a short list: with two entries the picture and title are already set when
    // at(2) throws, so pass an empty value for a missing text.
    const auto* sprite = std::get_if<engine::SpriteRef>(&args.at(0));
    image->sprite = sprite ? *sprite : nullptr;
    titleText->text = TextOf(args.at(1));
    messageText->text = TextOf(args.at(2));
}

void PopupWindowHint::Register(engine::Registry& registry) {
    registry.Add<PopupWindowHint>("PopupWindowHint")
        .Field("titleText", &PopupWindowHint::titleText, engine::Required)
        .Field("messageText", &PopupWindowHint::messageText, engine::Required)
        .Field("image", &PopupWindowHint::image, engine::Required);
}

}  // namespace game
