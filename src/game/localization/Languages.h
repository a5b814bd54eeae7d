// SPDX-License-Identifier: MIT
#pragma once
#include <string_view>

#include "engine/content/EnumNames.h"

namespace game {

// The game's two languages. Every text is written in English; the translation table gives
// the Russian one.
enum class Languages : int {
    ENGLISH = 0,
    RUSSIAN = 1,
};

// The language's own name, as its button shows it: "ENGLISH", "РУССКИЙ". Empty for a value
// that is neither.
constexpr std::string_view LanguageName(Languages lang) {
    switch (lang) {
        case Languages::ENGLISH: return "ENGLISH";
        case Languages::RUSSIAN: return "РУССКИЙ";
    }
    return {};
}

}  // namespace game

namespace engine {
// Content names a language by its own name, as the buttons show it (or by its number).
template <>
struct EnumNames<game::Languages> {
    static constexpr EnumName<game::Languages> values[] = {{"ENGLISH", game::Languages::ENGLISH},
                                                           {"РУССКИЙ", game::Languages::RUSSIAN}};
};
}  // namespace engine
